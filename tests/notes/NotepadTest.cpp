/*
 * Google Test cases for the notepad editor form (TNotepadForm) and the notes tab, run against a
 * fresh program folder that holds a notes database and a matches database. The fixture resets the
 * dialog and help hooks, then seeds the fake services' NoteKey and wrap setting. Tests queue
 * dialog answers with dialogs::AnswerNext or AnswerNextDialog before the action that asks. They
 * then drive the form through its buttons, reject and accept, and read the outcome back with
 * Stored, straight from SQLite. OpenedPipe, a named pipe that a watcher thread polls, checks that
 * notes, help pages and labels never open a local file they name.
 */
#include "notes/Notepad.h"
#include "demodata/Schema.h"
#include "notes/NotesTab.h"
#include "platform/Settings.h"
#include "support/DesktopStandIn.h"
#include "support/FakeServices.h"
#include "support/ProgramFolder.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/NoteText.h"
#include "widgets/TextResources.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Key of the player whose row is id=7 in mynotes.mdb; a form built with four zero ids opens this
// row, as the first test checks.
constexpr int kPlayer = 7;
constexpr int kOtherKey = 200012; // a tournament's note, what the main window holds meanwhile

// Each test gets a new program folder and fresh fake services, so rows and settings never carry
// over from one test to the next.
struct Notes : ::testing::Test
{
    void SetUp() override
    {
        // Runs before the folder exists, so queued answers and shown-dialog counts from an earlier
        // test cannot reach this one.
        dialogs::ResetForTesting();
        folder = std::make_unique<testsupport::ProgramFolder>();
        // Only these two files are created; a test that needs a missing notes file removes
        // mynotes.mdb itself.
        folder->CreateDatabases({demo::DbKind::Notes, demo::DbKind::Matches});
        main.state.NoteKey = kPlayer;
        main.state.NotesWrap = true;
    }
    void TearDown() override
    {
        // Help keeps its last topic and viewer between calls; tests read them through LastTopic
        // and Viewer, so they are cleared here.
        Help::ResetForTesting();
        dialogs::ResetForTesting();
    }

    // The notes of a file matching the condition, in row order.
    QStringList Stored(const QString& file, const QString& where) const
    {
        // When the open or the prepare fails, statement stays null, the loop never runs and an
        // empty list comes back.
        QStringList notes;
        sqlite3* db = nullptr;
        sqlite3_open(folder->Path(file).toUtf8().constData(), &db);
        sqlite3_stmt* statement = nullptr;
        // The condition is pasted into the SQL as it stands, so callers pass a whole clause such
        // as "id=7", or "1" for every row.
        sqlite3_prepare_v2(db, ("select Note from notes where " + where).toUtf8().constData(), -1,
                           &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            notes << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return notes;
    }

    // Types at the end of the text; the caret stays where typing left it, with the format
    // that the tool bar gave it.
    static void Type(TNotepadForm& form, const QString& text)
    {
        // The move only happens when the caret is off the end, because moving the cursor drops the
        // character format the tool bar set on it, and bold or colour picked just before typing
        // would be lost.
        if (!form.DBRichEdit1->textCursor().atEnd())
            form.DBRichEdit1->moveCursor(QTextCursor::End);
        form.DBRichEdit1->insertPlainText(text);
    }

    // A press of the mouse button in the middle of the character at `index` of the box's text.
    static void PressOn(QTextEdit* box, qsizetype index, Qt::MouseButton button = Qt::LeftButton)
    {
        // The character's centre is the midpoint of the caret rectangles before and after it:
        // centres at x=10 and x=18 give x=14, at the left one's height.
        QTextCursor at(box->document());
        at.setPosition(int(index));
        const QPoint left = box->cursorRect(at).center();
        at.setPosition(int(index) + 1);
        const QPoint right = box->cursorRect(at).center();
        const QPoint point((left.x() + right.x()) / 2, left.y());
        // QTextEdit handles mouse input on its viewport. Both press and release are sent so that
        // handlers acting on release also run; the release holds no buttons, since the button is
        // up by then.
        QMouseEvent press(QEvent::MouseButtonPress, point, box->viewport()->mapToGlobal(point),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, box->viewport()->mapToGlobal(point),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &release);
    }

    std::unique_ptr<testsupport::ProgramFolder> folder;
    // Passed to every form and tab; its state holds NoteKey and NotesWrap, which SetUp sets.
    testsupport::FakeServices main;
    // Records what the program asks to open in a web browser; the link test clears and reads
    // browser.opened.
    testsupport::BrowserStandIn browser;
};

TEST_F(Notes, OpeningCreatesTheMissingRowAndClosingUnchangedAsksNothing)
{
    {
        // Building the form is enough to add an empty row for id 7, even before it is shown.
        TNotepadForm form(main, "Ann", 0, 0, 0, 0);
        EXPECT_EQ(Stored("mynotes.mdb", "id=7"), QStringList{""});
        form.show();
        EXPECT_EQ(form.windowTitle(), "Notes: Ann");
        // With no stored NoteX/NoteY the form takes 493 by 356, and it writes these back when it
        // closes.
        EXPECT_EQ(form.size(), QSize(493, 356)) << "no NoteX/NoteY yet";
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(form.DBRichEdit1, &f1);
        EXPECT_EQ(Help::LastTopic(), "work6e");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(form.DBRichEdit1, &esc);
        EXPECT_FALSE(form.isVisible());
    }
    // No dialog was shown, because the text was never changed.
    EXPECT_EQ(dialogs::ShownCount(), 0);
    EXPECT_EQ(Stored("mynotes.mdb", "1"), QStringList{""}) << "one row, still empty";
    // ReadOnlyNoCreate needs the key to exist already, so reading these values proves that closing
    // saved the size.
    platform::Settings key;
    key.Open(platform::Settings::Access::ReadOnlyNoCreate);
    EXPECT_EQ(key.ReadInteger("NoteX"), 493);
    EXPECT_EQ(key.ReadInteger("NoteY"), 356);
}

TEST_F(Notes, CloseQuestionCancelKeepsTheTextNoDropsItYesStoresIt)
{
    struct Case
    {
        dialogs::Answer answer;
        bool staysOpen;
        QString stored;
    };
    const Case cases[] = {
        {dialogs::Answer::Cancel, true, "before"},
        {dialogs::Answer::No, false, "before"},
        {dialogs::Answer::Yes, false, "before typed"},
    };
    for (const Case& c : cases) {
        // Each case starts again from the single row 'before', whatever the previous case saved.
        folder->Exec("mynotes.mdb", "delete from notes; insert into notes values (7, 'before')");
        TNotepadForm form(main, "Ann", 0, 0, 0, 0);
        form.show();
        Type(form, " typed");
        // The queued answer goes to the question that reject raises, so it has to be set before
        // the call.
        dialogs::AnswerNext(c.answer);
        form.reject(); // Esc and the close box end here
        EXPECT_EQ(dialogs::LastShown().text, "The note has been changed. Do you want to save it?");
        EXPECT_EQ(dialogs::LastShown().kind, dialogs::Kind::YesNoCancel);
        EXPECT_EQ(form.isVisible(), c.staysOpen) << int(c.answer);
        // The editor keeps the typed text in every case; only what the database holds differs.
        EXPECT_EQ(form.DBRichEdit1->toPlainText(), "before typed") << int(c.answer);
        const QStringList stored = Stored("mynotes.mdb", "id=7");
        ASSERT_EQ(stored.size(), 1);
        // The stored note is HTML; a throwaway QTextEdit turns it back into plain text for
        // comparison.
        QTextEdit shown;
        shown.setHtml(stored[0]);
        EXPECT_EQ(shown.toPlainText(), c.stored) << int(c.answer);
        // The Cancel case leaves the form open and changed, so it is closed with No, without
        // saving, before the next case builds a new form.
        if (c.staysOpen) {
            dialogs::AnswerNext(dialogs::Answer::No);
            form.reject();
        }
    }
}

TEST_F(Notes, SavedNoteIsQtHtmlAndOpensWithItsFormatting)
{
    {
        TNotepadForm form(main, "Ann", 0, 0, 0, 0);
        form.show();
        Type(form, "A ");
        // The first click turns bold on at the caret and the second turns it off, so only "bold"
        // gets weight 700.
        form.BoldButton->click();
        Type(form, "bold");
        form.BoldButton->click();
        // Setting the combo's text is followed by a direct call to FontColorChange, which applies
        // the colour for the text typed next.
        form.FontColor->setCurrentText("Red");
        form.FontColorChange();
        Type(form, " word");
        // Saving clears the modified flag, so the reject that follows asks nothing.
        form.SaveButton->click();
        EXPECT_FALSE(form.DBRichEdit1->document()->isModified());
        form.reject();
    }
    const QString stored = Stored("mynotes.mdb", "id=7").value(0);
    EXPECT_TRUE(stored.startsWith("<!DOCTYPE HTML")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("font-weight:700;\">bold</span>")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("color:#ff0000;\"> word</span>")) << stored.toStdString();

    TNotepadForm again(main, "Ann", 0, 0, 0, 0);
    again.show();
    EXPECT_EQ(again.DBRichEdit1->toPlainText(), "A bold word");
    EXPECT_FALSE(again.DBRichEdit1->document()->isModified());
    // The tool bar follows the caret: in "bold", then in " word".
    QTextCursor caret = again.DBRichEdit1->textCursor();
    // In "A bold word", position 4 lies after the "o" of "bold" and position 9 after the "o" of
    // "word"; the tool bar reflects the character before the caret.
    caret.setPosition(4);
    again.DBRichEdit1->setTextCursor(caret);
    EXPECT_TRUE(again.BoldButton->isChecked());
    EXPECT_EQ(again.FontColor->currentText(), "Black");
    caret.setPosition(9);
    again.DBRichEdit1->setTextCursor(caret);
    EXPECT_FALSE(again.BoldButton->isChecked());
    EXPECT_EQ(again.FontColor->currentText(), "Red");
    // After following the caret, ToolbarSync is back to false and the document is still
    // unmodified: updating the tool bar did not feed back into the text.
    EXPECT_FALSE(again.ToolbarSync);
    EXPECT_FALSE(again.DBRichEdit1->document()->isModified()) << "following changes nothing";
}

TEST_F(Notes, SizeFieldKeepsSizesFromOneTo64)
{
    TNotepadForm form(main, "Ann", 0, 0, 0, 0);
    form.show();
    const std::pair<QString, std::optional<int>> cases[] = {
        {"12", 12}, {"0", std::nullopt}, {"abc", std::nullopt}, {"99", 64}, {"-3", 1},
    };
    for (const auto& [typed, size] : cases) {
        // Each case first sets the whole text to 20 points, so an ignored entry shows as 20 still
        // being in place.
        form.DBRichEdit1->selectAll();
        QTextCharFormat start;
        start.setFontPointSize(20);
        form.DBRichEdit1->mergeCurrentCharFormat(start);
        // setText alone is enough to apply the size. "99" is capped at 64 and "-3" raised to 1,
        // while "0" and "abc" change nothing.
        form.FontSize->setText(typed);
        EXPECT_EQ(form.DBRichEdit1->currentCharFormat().fontPointSize(), size.value_or(20))
            << typed.toStdString();
        // For ignored entries the field's own text is not checked.
        if (size) {
            EXPECT_EQ(form.FontSize->text(), QString::number(*size)) << typed.toStdString();
        }
    }
}

TEST_F(Notes, MatchNoteIsTheRowOfItsFourIds)
{
    // Same players and tournament but round 9: this row has to stay as it is, while only round 8's
    // row is written.
    folder->Exec("mymatches.mdb", "insert into notes values (5, 6, 7, 9, 'other round')");
    {
        // The four nonzero ids put the note in mymatches.mdb, in the row with id1_p=5, id2_p=6,
        // id_t=7 and id_r=8.
        TNotepadForm form(main, "A v B", 5, 6, 7, 8);
        form.show();
        Type(form, "decider");
        dialogs::AnswerNext(dialogs::Answer::Yes);
        form.reject();
    }
    EXPECT_EQ(Stored("mymatches.mdb", "id_r=9"), QStringList{"other round"});
    const QStringList note = Stored("mymatches.mdb", "id1_p=5 and id2_p=6 and id_t=7 and id_r=8");
    ASSERT_EQ(note.size(), 1);
    EXPECT_TRUE(note[0].contains("decider"));
    // A match note adds no player row to mynotes.mdb, not even an empty one.
    EXPECT_TRUE(Stored("mynotes.mdb", "1").isEmpty()) << "the player's notes file is untouched";
}

// A named pipe that tells whether anybody opened it to read. An open for reading waits for a
// writer: the watcher is that writer, so a reader never hangs, and it is seen before its open
// returns.
class OpenedPipe
{
  public:
    // The pipe is made with mode 0600, and the watcher thread then polls it every millisecond
    // until the destructor stops it.
    explicit OpenedPipe(const QString& path) : m_path(path.toStdString())
    {
        EXPECT_EQ(mkfifo(m_path.c_str(), 0600), 0);
        m_watcher = std::thread([this] {
            while (!m_stop) {
                // A non-blocking open for writing on a FIFO fails while no reader has it open, so
                // a success proves that a reader opened it.
                const int fd = open(m_path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) { // only while a reader has it open
                    m_opened = true;
                    close(fd); // the reader reads the end at once
                }
                usleep(1000);
            }
        });
    }
    // The flag is set and the thread joined before the unlink, so the watcher never polls a path
    // that has been removed.
    ~OpenedPipe()
    {
        m_stop = true;
        m_watcher.join();
        unlink(m_path.c_str());
    }
    bool Opened() const { return m_opened; }

  private:
    std::string m_path;
    // Both flags are shared between the watcher thread and the test thread, hence atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watcher;
};

// A note (stored, or pasted as rich text), a help page or a label's text that names a local
// file as a picture or a style sheet never makes the program open it (/dev/zero would be read
// without end); the program's own pictures still show in notes.
TEST_F(Notes, NotesHelpPagesAndLabelsNeverOpenTheFilesTheyName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The pipe is named like a picture, so that code loading images by file name would try to read
    // it.
    const QString pipe = dir.filePath("pipe.png");
    const QString url = QUrl::fromLocalFile(pipe).toString();
    const struct
    {
        const char* name;
        QString html;
    } cases[] = {
        {"picture by file address", "<p>a</p><img src=\"" + url + "\">"},
        {"picture by path", "<p>a</p><img src=\"" + pipe + "\">"},
        {"style sheet",
         "<html><head><link rel=\"stylesheet\" href=\"" + url + "\"></head><body>a</body></html>"},
        {"table background", "<table background=\"" + pipe + "\"><tr><td>a</td></tr></table>"},
    };
    QDir(folder->Path()).mkpath("help/html");
    widgets::ShowEveryLabelAsPlainText(); // as the program does at start
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pipe for each case, removed when the iteration ends.
        const OpenedPipe watch(pipe);
        const QString note = c.html;
        folder->Exec("mynotes.mdb", "delete from notes");
        sqlite3* db = nullptr;
        sqlite3_open(folder->Path("mynotes.mdb").toUtf8().constData(), &db);
        sqlite3_stmt* insert = nullptr;
        // The HTML is bound as a parameter, so its quotes need no escaping in SQL.
        sqlite3_prepare_v2(db, "insert into notes values (7, ?)", -1, &insert, nullptr);
        const QByteArray text = note.toUtf8();
        sqlite3_bind_text(insert, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_finalize(insert);
        sqlite3_close(db);

        notes::NotesTab tab(main);
        tab.resize(400, 300);
        tab.show();
        tab.SetNote(kPlayer, "Ann");
        // grab paints the widget, which is when a picture or style sheet would be fetched.
        tab.grab();
        TNotepadForm form(main, "Ann", 0, 0, 0, 0);
        form.show();
        form.grab();
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        auto* pasted = new QMimeData;
        pasted->setHtml(c.html);
        QApplication::clipboard()->setMimeData(pasted);
        form.DBRichEdit1->moveCursor(QTextCursor::End);
        form.DBRichEdit1->paste();
        form.grab();
        // Clearing the flag keeps the pasted note from raising a save question when the form goes
        // away.
        form.DBRichEdit1->document()->setModified(false);

        QFile page(folder->Path("help/html/probee.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(c.html.toUtf8());
        page.close();
        Help::ShowTopic("probee", &form);
        ASSERT_TRUE(Help::Viewer());
        // Checks that the page really loaded, so a pipe that was never opened means something.
        EXPECT_TRUE(Help::Viewer()->Browser()->toPlainText().contains('a'));
        Help::Viewer()->grab();

        QWidget window;
        auto* label = new QLabel(&window);
        label->setText(c.html);
        window.show();
        // This text starts with a tag, so a label that guessed the format would treat it as rich
        // text.
        label->setText("<b>x</b>" + c.html);
        window.grab();
        EXPECT_FALSE(watch.Opened());
    }

    notes::NotesTab tab(main);
    // Notes refer to the program's own pictures either as ":/res/..." or as "qrc:/res/...", and
    // both have to resolve to their 16 by 16 image.
    widgets::ShowNote(tab.DBRichEdit1, "<p>a</p><img src=\":/res/info_yes\">");
    for (const char* own : {":/res/info_yes", "qrc:/res/star"}) {
        SCOPED_TRACE(own);
        const QVariant picture =
            tab.DBRichEdit1->document()->resource(QTextDocument::ImageResource, QUrl(own));
        // The document may hand the resource back as a pixmap or as raw image bytes; either way it
        // is turned into a size.
        const QSize size = picture.userType() == QMetaType::QPixmap
                               ? picture.value<QPixmap>().size()
                               : QImage::fromData(picture.toByteArray()).size();
        EXPECT_EQ(size, QSize(16, 16));
    }
}

TEST_F(Notes, PlainTextNoteShowsAsItStands)
{
    const QString plain = "first line\nsecond  line & 2<3";
    // char(10) adds a newline. The double space, "&" and "<" have to come back as they are, not
    // read as HTML.
    folder->Exec("mynotes.mdb", "insert into notes values (7, 'first line' || char(10) || "
                                "'second  line & 2<3')");
    notes::NotesTab tab(main);
    tab.SetNote(kPlayer, "Ann");
    EXPECT_EQ(tab.DBRichEdit1->toPlainText(), plain);
    EXPECT_EQ(tab.NotesLabel->text(), "Notes on Ann:");
    TNotepadForm form(main, "Ann", 0, 0, 0, 0);
    EXPECT_EQ(form.DBRichEdit1->toPlainText(), plain);
}

TEST_F(Notes, TabOpensWebLinksThroughTheServicesAndNothingElse)
{
    folder->Exec("mynotes.mdb", R"(insert into notes values (7, '<p>See www.a.example/x or
        <a href="file:///etc/passwd">local</a>, file:///etc/hosts and
        <a href="https://b.example/">site</a>.</p>'))");
    notes::NotesTab tab(main);
    tab.resize(600, 300);
    tab.show();
    tab.SetNote(kPlayer, "Ann");
    const QString text = tab.DBRichEdit1->toPlainText();
    const std::pair<QString, QStringList> cases[] = {
        {"www.a.example", {"http://www.a.example/x"}},
        {"local", {}},
        {"file:///etc/hosts", {}},
        {"site", {"https://b.example/"}},
        {"See", {}},
    };
    for (const auto& [word, expected] : cases) {
        browser.opened.clear();
        // The index is shifted by one so the click lands on the second character, well inside the
        // word.
        PressOn(tab.DBRichEdit1, text.indexOf(word) + 1);
        EXPECT_EQ(browser.Texts(), expected) << word.toStdString();
    }
    browser.opened.clear();
    PressOn(tab.DBRichEdit1, text.indexOf("site") + 1, Qt::RightButton);
    EXPECT_TRUE(browser.opened.isEmpty()) << "a right click opens nothing";
}

TEST_F(Notes, TabShowsTheSavedNoteAsSoonAsTheEditorClosesAndKeepsNoteKey)
{
    // The main window's key is something else, to show that the tab edits its own player and then
    // puts the key back.
    main.state.NoteKey = kOtherKey;
    notes::NotesTab tab(main);
    tab.SetNote(kPlayer, "Ann");
    EXPECT_EQ(tab.DBRichEdit1->toPlainText(), "");
    int editedKey = 0;
    // Runs on the next dialog the tab shows, while it is open, in place of a user.
    dialogs::AnswerNextDialog([&](QDialog& dialog) {
        auto& form = static_cast<TNotepadForm&>(dialog);
        editedKey = form.Row().key;
        Type(form, "new note");
        form.SaveButton->click();
        form.accept();
    });
    tab.EditButton->click();
    EXPECT_EQ(editedKey, kPlayer);
    EXPECT_EQ(tab.DBRichEdit1->toPlainText(), "new note");
    EXPECT_EQ(main.state.NoteKey, kOtherKey);
}

// NoteKeyScope sets the key for as long as it lives and restores the old one when it ends.
TEST_F(Notes, NoteKeyComesBackWhenTheEditorCannotOpen)
{
    main.state.NoteKey = kOtherKey;
    {
        services::Services::NoteKeyScope scope(main, kPlayer);
        EXPECT_EQ(main.state.NoteKey, kPlayer);
    }
    EXPECT_EQ(main.state.NoteKey, kOtherKey);

    // Without the notes file the tab shows nothing and opening the editor throws; even so, the key
    // is restored as the exception leaves.
    QFile::remove(folder->Path("mynotes.mdb"));
    notes::NotesTab tab(main);
    tab.SetNote(kPlayer, "Ann");
    EXPECT_EQ(tab.DBRichEdit1->toPlainText(), "") << "no notes file: an empty tab";
    EXPECT_ANY_THROW(tab.EditButtonClick());
    EXPECT_EQ(main.state.NoteKey, kOtherKey);
}

} // namespace
