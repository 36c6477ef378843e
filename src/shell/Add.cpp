/*
 * Applies database update files from a local folder and shows the progress. The constructor sets
 * the texts and starts a 10 ms timer. On its first tick, Timer1Timer stops the timer, shows the
 * folder and the current data version, and lists the update files. It then either reports that
 * nothing needs doing, or applies every numbered file after the current version up to the newest
 * inside one transaction on the form's own connection. The transaction is committed only after the
 * last file succeeds. A failure calls ShowFailure, which adds a red explanation and grows the
 * window. Closing the dialog calls done, which sets m_closed. The stop callback polls that flag
 * after handling pending input, so a close during the run ends it early without a commit.
 */
#include "shell/Add.h"

#include "core/UpdateRunner.h"
#include "core/UpdateScript.h"
#include "platform/Convert.h"
#include "platform/Resources.h"
#include "services/Services.h"
#include "shell/ShellState.h"
#include "widgets/Dialogs.h"
#include "widgets/Labels.h"
#include "widgets/UsLayoutKeys.h"
#include "widgets/Wait.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// Creates a bold caption label at a position. Its text and size come later, in the constructor.
QLabel* Caption(QWidget* parent, const char* name, QPoint at)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    widgets::SetBold(label);
    label->move(at);
    return label;
}

// Creates a sunken, bold value box with a fixed geometry. `left` picks left alignment for long
// texts such as the folder and the status, and centred alignment for the version numbers.
QLabel* LoweredPanel(QWidget* parent, const char* name, const QRect& geometry, bool left)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment((left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    panel->setIndent(4);
    panel->setGeometry(geometry);
    widgets::SetBold(panel);
    return panel;
}

} // namespace

// ADOConnection1 is opened from the main connection string, so the update runs apart from the
// owner's connection.
TAddToDBForm::TAddToDBForm(services::Services& owner)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(owner), ADOConnection1(owner.MainConnectionString())
{
    setObjectName("AddToDBForm");
    m_main.SetProgramDirectory();
    m_main.SwitchSexExecute();
    setWindowIcon(platform::Resources::Icon("trayico"));
    CreateControls();

    setWindowTitle(Text(210));
    Button1->setText(Text(211));
    Label1->setText(Text(212));
    Label2->setText(Text(213));
    Label3->setText(Text(214));
    Label4->setText(Text(215));
    // The captions get their size only now, after their language texts are set.
    for (QLabel* label : {Label1, Label2, Label3, Label4})
        label->adjustSize();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The work waits for the first tick, so the dialog is shown before the update starts.
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this,
            [this] { dialogs::Guarded([this] { Timer1Timer(); }); });
    Timer1->start();
}

const QString& TAddToDBForm::Text(int n) const
{
    return m_main.Text(n);
}

void TAddToDBForm::CreateControls()
{
    Label1 = Caption(this, "Label1", {6, 4});
    Panel1 = LoweredPanel(this, "Panel1", {8, 20, 313, 22}, true);
    Label2 = Caption(this, "Label2", {6, 48});
    Panel2 = LoweredPanel(this, "Panel2", {8, 64, 145, 22}, false);
    Label3 = Caption(this, "Label3", {176, 48});
    Panel3 = LoweredPanel(this, "Panel3", {176, 64, 145, 22}, false);
    Label4 = Caption(this, "Label4", {8, 92});
    Panel4 = LoweredPanel(this, "Panel4", {8, 108, 313, 22}, true);

    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button1->setGeometry(127, 140, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TAddToDBForm::Button1Click);

    Label5 = new QLabel(this);
    Label5->setObjectName("Label5");
    Label5->setWordWrap(true);
    Label5->setTextFormat(Qt::PlainText);
    // Label5 starts with height 0 and stays hidden. ShowFailure gives it its real height.
    Label5->setGeometry(8, 172, 313, 0);
    Label5->hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setGeometry(8, 184, 313, 121);
    // The memo never takes focus, so the keys stay with the form's keyPressEvent and FormKeyDown.
    Memo1->setFocusPolicy(Qt::NoFocus);

    // The design's client area until the first tick makes the window its working height.
    setFixedSize(kClientWidth, 312);
}

void TAddToDBForm::SetWindowHeight(int height)
{
    // Heights passed in include the 29-pixel frame, and the failure text's height is added. For
    // example, 200 gives a 171 client while working, and with a 40-pixel failure it gives 211. The
    // raw view's 346 gives 317, which reaches below the memo's bottom at 305.
    setFixedSize(kClientWidth, height + m_failureHeight - kFrameHeight);
}

void TAddToDBForm::ShowFailure(const QString& name, int line, const QString& text,
                               const QString& reason)
{
    // The failing line's number; a file that failed as a whole has none.
    const QString status = Text(219) + ' ' + name;
    // A line of -1 means the whole file failed, so no number is appended to the status.
    Panel4->setText(line >= 0 ? status + QStringLiteral(" (%1)").arg(line) : status);
    QString why;
    if (line >= 0) {
        // The line on one row: its start and, for a long one, its length at the end.
        const QString shown = Text(239) + ' ' + core::LineForMessage(text);
        why += Text(238) + ' ' + QString::number(line) + '\n' +
               Label5->fontMetrics().elidedText(shown, Qt::ElideMiddle, Label5->width()) + '\n';
    }
    why += Text(253) + ' ' + reason;
    Label5->setText(why);
    QPalette red = Label5->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label5->setPalette(red);
    // Word wrap lets heightForWidth give the height the text needs at the label's fixed width.
    const int height = Label5->heightForWidth(Label5->width());
    Label5->resize(Label5->width(), height);
    Label5->show();
    // Adds 8 pixels of spacing to the label's height. The memo moves down by that amount, and
    // SetWindowHeight adds it to the window.
    m_failureHeight = height + 8;
    Memo1->move(Memo1->x(), 184 + m_failureHeight);
    SetWindowHeight(kWorkingHeight);
}

void TAddToDBForm::Timer1Timer()
{
    // The timer stops at once, so the work below runs on this one tick only.
    Timer1->stop();
    const services::MainWindowState& s = m_main.State();
    Panel1->setText(s.LocalUpdate);
    const int version = platform::StrToInt(s.DbVersion);
    // The version is shown padded to four digits, so 7 becomes "0007".
    Panel2->setText(QString::asprintf("%04d", version));
    SetWindowHeight(kWorkingHeight);

    const QDir folder(s.LocalUpdate);
    const std::map<int, QString> files =
        core::FindUpdateFiles(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name));
    if (files.empty()) {
        Panel4->setText(Text(216));
        Panel3->setText(QStringLiteral("-"));
        return;
    }
    const int newest = files.rbegin()->first;
    // Shows four characters of the newest file's name, starting at index 2.
    Panel3->setText(files.rbegin()->second.mid(2, 4));
    // A data version equal to or above the newest file means there is nothing to apply.
    if (version >= newest) {
        Panel4->setText(Text(217));
        return;
    }

    // All files or none: the first failure undoes every file of the run.
    db::Transaction run(ADOConnection1);
    core::UpdateLimits limits;
    // Pending input is processed first, so a close click can run done and set m_closed before the
    // flag is read.
    limits.stopRequested = [this] {
        widgets::ProcessPendingInput();
        return m_closed;
    };
    // Every number from version + 1 to the newest is attempted in turn. A number with no file in
    // the folder fails as an unreadable file. For example, version 5 with files 6 and 8 fails at
    // 7.
    for (int number = version + 1; number <= newest; ++number) {
        const QString name = core::UpdateFileName(number);
        try {
            Panel4->setText(Text(218) + ' ' + name);
            Memo1->clear();
            const auto found = files.find(number);
            QFile file(found == files.end() ? QString() : folder.filePath(found->second));
            if (found == files.end() || !file.open(QIODevice::ReadOnly))
                throw core::UpdateLineError(-1, QString(), "The file cannot be read.");
            // The size is checked before readAll, and the message gives the limit in whole
            // megabytes.
            if (file.size() > core::kMaxUpdateFileBytes)
                throw core::UpdateLineError(-1, QString(),
                                            QStringLiteral("The file is larger than %1 MB.")
                                                .arg(core::kMaxUpdateFileBytes / (1024 * 1024))
                                                .toStdString());
            const QString text = core::DecodeUpdateText(file.readAll());
            Memo1->setPlainText(text);
            // A close noticed here leaves before the file is applied and without a commit.
            if (limits.stopRequested())
                return;
            // Returning from any catch below skips Commit, so nothing of this run is committed.
            core::ApplyUpdateFile(ADOConnection1, number, core::SplitUpdateLines(text), limits);
        } catch (const core::UpdateCancelled&) {
            return;
        } catch (const core::UpdateLineError& error) {
            ShowFailure(name, error.Line(), error.Text(), QString::fromUtf8(error.what()));
            return;
        } catch (const std::exception& error) {
            ShowFailure(name, -1, QString(), QString::fromUtf8(error.what()));
            return;
        }
    }
    // The transaction is committed only here, after every file from version + 1 up to the newest
    // was applied.
    run.Commit();
    Panel4->setText(Text(221));
    Label2->setText(Text(220));
    Label2->adjustSize();
    QPalette red = Label2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label2->setPalette(red);

    // The version is read back from the database rather than taken from the last file number.
    // Panel2 then shows the state's DbVersion as it stands after SetDatabaseVersion.
    const core::DatabaseVersion read = core::ReadDatabaseVersion(ADOConnection1);
    shell::ShellState::SetDatabaseVersion(m_main, read.version, read.date);
    Panel2->setText(s.DbVersion);
}

void TAddToDBForm::done(int result)
{
    // m_closed is set before the base done, so a stop callback still in progress sees the close.
    m_closed = true;
    Timer1->stop();
    QDialog::done(result);
}

void TAddToDBForm::Button1Click()
{
    close();
}

bool TAddToDBForm::FormKeyDown(QKeyEvent* event)
{
    const Qt::Key place = widgets::UsLayoutKey(*event);
    // The key is read by its place on a US keyboard when that is known, and otherwise as Qt
    // reports it.
    const int key = place != Qt::Key_unknown ? place : event->key();
    constexpr auto chord = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    if (key == Qt::Key_Escape) {
        close();
        return true;
    }
    // Ctrl, Alt and Shift must all be held with U, and any other modifiers are ignored. The window
    // then grows to the raw view, which shows the memo with the file's text.
    if (key == Qt::Key_U && (event->modifiers() & chord) == chord) {
        SetWindowHeight(kRawViewHeight);
        return true;
    }
    return false;
}

void TAddToDBForm::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}
