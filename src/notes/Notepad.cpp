/*
 * Edits one rich-text note kept in a data file, found by the main window's note key and four ids,
 * in a dialog with a formatting tool bar. The constructor builds the controls, opens or creates
 * the note's row and shows its text, then connects the handlers; the first show sets the title and
 * hints and puts the cursor at the start. Tool-bar commands merge a character format into the
 * editor. Moving the cursor works the other way: it reads the current format back into the tool
 * bar while ToolbarSync is set, so that this echo is not applied again. Saving writes the editor's
 * HTML into the row, and closing a changed note asks whether to save first.
 */
#include "notes/Notepad.h"

#include "core/ConnectionStrings.h"
#include "core/DataFile.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Decoration.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/NoteText.h"
#include "widgets/PickerParts.h"
#include "widgets/ShownComboBox.h"
#include "widgets/ShownText.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

using dialogs::Guarded;

namespace {

// Where the window is restored in the constructor and kept on close, with the fallback size used
// as its default.
const widgets::WindowPlace kPlace{
    "NoteX", "NoteY", {TNotepadForm::kFallbackWidth, TNotepadForm::kFallbackHeight}};

constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
// The highest size the up-down arrows reach; FontSizeChange then pulls any typed or stepped size
// above kMaxFontSize back down.
constexpr int kMaxUpDown = 1638;

// The standard colours of a colour box, the default first: the default leaves the text in
// the colour of the box.
struct NamedColor
{
    const char* name;
    QColor color;
};
// Index 0 holds an invalid QColor, so picking it clears the foreground instead of setting a
// colour.
const NamedColor kColors[] = {
    {"Default", QColor()},
    {"Black", QColor(0, 0, 0)},
    {"Maroon", QColor(128, 0, 0)},
    {"Green", QColor(0, 128, 0)},
    {"Olive", QColor(128, 128, 0)},
    {"Navy", QColor(0, 0, 128)},
    {"Purple", QColor(128, 0, 128)},
    {"Teal", QColor(0, 128, 128)},
    {"Gray", QColor(128, 128, 128)},
    {"Silver", QColor(192, 192, 192)},
    {"Red", QColor(255, 0, 0)},
    {"Lime", QColor(0, 255, 0)},
    {"Yellow", QColor(255, 255, 0)},
    {"Blue", QColor(0, 0, 255)},
    {"Fuchsia", QColor(255, 0, 255)},
    {"Aqua", QColor(0, 255, 255)},
    {"White", QColor(255, 255, 255)},
};
// The entry shown when the text's colour is the default one or is not in the list.
constexpr int kBlackIndex = 1;

// A 14-pixel square filled with the colour, or white with diagonal hatching for the default; the
// icon's name differs for each colour, with "none" for the default.
QIcon Swatch(const QColor& color)
{
    const QString name = QStringLiteral("notes_swatch_") +
                         (color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("none"));
    return widgets::KeptDrawnIcon(name, QSize(14, 14), [&color](QPainter& p) {
        p.setPen(Qt::black);
        p.setBrush(color.isValid() ? QBrush(color) : QBrush(Qt::white, Qt::BDiagPattern));
        p.drawRect(0, 0, 13, 13);
    });
}

// The pictures of the tool-bar buttons, drawn on a 16-pixel square.
QIcon ToolGlyph(const QString& name, const std::function<void(QPainter&)>& draw)
{
    // Drawn at 32 pixels and scaled by 2, so each glyph is written in 16-unit coordinates but
    // stays sharp on a 16-pixel button at a higher scale.
    return widgets::KeptDrawnIcon(QStringLiteral("notes_") + name, QSize(32, 32),
                                  [&draw](QPainter& p) {
                                      p.setRenderHint(QPainter::Antialiasing);
                                      p.scale(2, 2);
                                      draw(p);
                                  });
}

// A framed white sheet with ruled lines. For a rectangle from y 1.5 to 11.5, lines fall at 4.5, 7
// and 9.5, because the next one, 12, is not below 10.5.
void Page(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(130, 130, 130), 0.8));
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

QIcon UndoGlyph()
{
    return ToolGlyph(QStringLiteral("undo"), [](QPainter& p) {
        QPainterPath curve;
        curve.moveTo(4, 6.5);
        curve.cubicTo(9, 2.5, 15, 5, 13, 11);
        curve.lineTo(11.5, 13.5);
        p.setPen(QPen(QColor(30, 80, 160), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 160));
        p.drawPolygon(QPolygonF({QPointF(1.5, 3), QPointF(7, 4.5), QPointF(3.5, 9.5)}));
    });
}

QIcon CutGlyph()
{
    return ToolGlyph(QStringLiteral("cut"), [](QPainter& p) {
        p.setPen(QPen(QColor(70, 70, 70), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 1.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(11.5, 1.5), QPointF(5.5, 10.5));
        p.setPen(QPen(QColor(180, 30, 30), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12.5), 2.3, 2.3);
        p.drawEllipse(QPointF(11.5, 12.5), 2.3, 2.3);
    });
}

QIcon CopyGlyph()
{
    return ToolGlyph(QStringLiteral("copy"), [](QPainter& p) {
        Page(p, QRectF(1.5, 1.5, 8, 10));
        Page(p, QRectF(6.5, 4.5, 8, 10));
    });
}

QIcon PasteGlyph()
{
    return ToolGlyph(QStringLiteral("paste"), [](QPainter& p) {
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(200, 150, 80));
        p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
        p.setBrush(QColor(170, 170, 170));
        p.drawRect(QRectF(4.5, 1, 4, 3));
        Page(p, QRectF(7, 6.5, 7.5, 8.5));
    });
}

QIcon LetterGlyph(const QString& letter, bool bold, bool italic, bool underline)
{
    // The name carries the letter and the three style flags, for example letter_B_100 for bold B,
    // so each variant gets its own icon.
    const QString name = QStringLiteral("letter_%1_%2%3%4")
                             .arg(letter)
                             .arg(int(bold))
                             .arg(int(italic))
                             .arg(int(underline));
    return ToolGlyph(name, [=](QPainter& p) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(13);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, letter);
    });
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QIcon& icon, bool toggle)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setCheckable(toggle);
    // Without focus, a click leaves the keyboard focus and the selection in the editor, so the
    // command acts on that selection.
    button->setFocusPolicy(Qt::NoFocus);
    button->resize(kButtonWidth, kButtonHeight);
    return button;
}

QFrame* Bevel(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->resize(2, kButtonHeight);
    return line;
}

// The up-down arrows beside the size field.
QWidget* UpDownArrows(QWidget* parent, const std::function<void(int)>& step)
{
    // Two auto-repeating halves, each 11 pixels high, call step with +1 or -1; holding one down
    // keeps stepping.
    auto* box = new QWidget(parent);
    box->setObjectName("UpDown1");
    box->resize(15, kButtonHeight);
    const std::pair<Qt::ArrowType, int> arrows[] = {{Qt::UpArrow, 1}, {Qt::DownArrow, -1}};
    for (int i = 0; i < 2; ++i) {
        auto* arrow = new QToolButton(box);
        arrow->setObjectName(i == 0 ? "Up" : "Down");
        arrow->setArrowType(arrows[i].first);
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setGeometry(0, i * kButtonHeight / 2, 15, kButtonHeight / 2);
        // step is captured by copy because the reference argument no longer exists once this
        // function has returned.
        QObject::connect(arrow, &QToolButton::clicked, box,
                         [step, delta = arrows[i].second] { step(delta); });
    }
    return box;
}

} // namespace

TNotepadForm::TNotepadForm(services::Services& owner, const QString& title, int id1, int id2,
                           int idT, int idR)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(owner), m_title(title),
      m_row(core::NoteRow::Of(owner.State().NoteKey, id1, id2, idT, idR))
{
    setObjectName("NotepadForm");
    setWindowIcon(platform::Resources::Icon("trayico"));
    CreateControls();

    // The wrap setting is read once here; a change made while the editor is open does not reach
    // it.
    const services::MainWindowState& state = m_main.State();
    DBRichEdit1->setLineWrapMode(state.NotesWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    const int d = state.DpiStep;
    // Each DPI step raises the least size by 112 by 80 pixels; with a step of 1 it becomes the
    // fallback size plus those amounts.
    setMinimumSize(kFallbackWidth + 112 * d, kFallbackHeight + 80 * d);
    kPlace.Restore(this);
    // Runs before OpenNote, which builds the connection string from the row's file name.
    m_main.SetProgramDirectory();
    OpenNote();
    widgets::MakeLinksClickable(
        DBRichEdit1, [this](const QString& link) { m_main.OpenUrl(core::NoteLinkAddress(link)); });

    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    FontName->addItems(families);
    // The handlers are connected only after the note and the font list are loaded. The call that
    // follows then brings the tool bar in line with the start of the text.
    ConnectHandlers();
    DBRichEdit1SelectionChange();
}

void TNotepadForm::CreateControls()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    SaveButton = ToolButton(Panel1, "SaveButton",
                            widgets::KeptStandardIcon(style(), QStyle::SP_DialogSaveButton), false);
    UndoButton = ToolButton(Panel1, "UndoButton", UndoGlyph(), false);
    CutButton = ToolButton(Panel1, "CutButton", CutGlyph(), false);
    CopyButton = ToolButton(Panel1, "CopyButton", CopyGlyph(), false);
    PasteButton = ToolButton(Panel1, "PasteButton", PasteGlyph(), false);

    FontName = new widgets::ShownComboBox(Panel1);
    FontName->setObjectName("FontName");
    FontName->setEditable(true);
    FontName->setInsertPolicy(QComboBox::NoInsert);
    FontName->resize(102, kButtonHeight);

    FontSize = new QLineEdit(QStringLiteral("8"), Panel1);
    FontSize->setObjectName("FontSize");
    FontSize->resize(29, kButtonHeight);
    UpDown1 = UpDownArrows(Panel1, [this](int step) { StepFontSize(step); });

    FontColor = new QComboBox(Panel1);
    FontColor->setObjectName("FontColor");
    for (const NamedColor& entry : kColors)
        FontColor->addItem(Swatch(entry.color), QString::fromLatin1(entry.name), entry.color);
    FontColor->resize(109, kButtonHeight);

    BoldButton = ToolButton(Panel1, "BoldButton", LetterGlyph("B", true, false, false), true);
    ItalicButton = ToolButton(Panel1, "ItalicButton", LetterGlyph("I", false, true, false), true);
    UnderButton = ToolButton(Panel1, "UnderButton", LetterGlyph("U", false, false, true), true);

    // Left to right, a bevel between the groups.
    const std::initializer_list<QWidget*> order = {
        SaveButton, nullptr,    UndoButton,   CutButton,  CopyButton, PasteButton,
        nullptr,    FontName,   FontSize,     UpDown1,    nullptr,    FontColor,
        nullptr,    BoldButton, ItalicButton, UnderButton};
    // A null entry places a bevel 3 pixels clear on each side, and the font box gets 3 extra
    // pixels after it. So SaveButton sits at 3, the first bevel at 29 and UndoButton at 34.
    int left = 3;
    for (QWidget* control : order) {
        QWidget* placed = control ? control : Bevel(Panel1);
        const int gap = control ? 0 : 3;
        placed->move(left + gap, 2);
        left += placed->width() + 2 * gap + (control == FontName ? 3 : 0);
    }
    // The panel is as wide as the row of controls plus a 3-pixel margin on the right.
    Panel1->setGeometry(4, 3, left + 3, kButtonHeight + 4);

    DBRichEdit1 = new widgets::NoteBox(this);
    DBRichEdit1->setObjectName("DBRichEdit1");
    DBRichEdit1->setAcceptRichText(true);
    DBRichEdit1->move(9, 32);
}

void TNotepadForm::ConnectHandlers()
{
    const std::pair<QToolButton*, void (TNotepadForm::*)()> clicks[] = {
        {SaveButton, &TNotepadForm::SaveButtonClick},
        {UndoButton, &TNotepadForm::UndoButtonClick},
        {CutButton, &TNotepadForm::CutButtonClick},
        {CopyButton, &TNotepadForm::CopyButtonClick},
        {PasteButton, &TNotepadForm::PasteButtonClick},
        {BoldButton, &TNotepadForm::BoldButtonClick},
        {ItalicButton, &TNotepadForm::ItalicButtonClick},
        {UnderButton, &TNotepadForm::UnderButtonClick},
    };
    // Each click runs inside Guarded, so a failing save does not leave the click handler through
    // Qt.
    for (const auto& [button, handler] : clicks)
        connect(button, &QToolButton::clicked, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
    // activated fires only on a user's pick, so setEditText during the tool-bar sync does not
    // change the text's font.
    connect(FontName, &QComboBox::activated, this, [this] { FontNameChange(); });
    connect(FontSize, &QLineEdit::textChanged, this, [this] { FontSizeChange(); });
    connect(FontColor, &QComboBox::activated, this, [this] { FontColorChange(); });
    // A change of format alone does not move the tool bar: a size of 1 would show 8 and then
    // be applied as 8.
    for (auto moved : {&QTextEdit::cursorPositionChanged, &QTextEdit::selectionChanged})
        connect(DBRichEdit1, moved, this, [this] { DBRichEdit1SelectionChange(); });
}

// The row is created when it is missing, so the note exists once the editor was opened.
void TNotepadForm::OpenNote()
{
    ADOConnection1.SetConnectionString(core::PlainConnectionString(m_row.FileName()));
    ADODataSet1.SetConnection(&ADOConnection1);
    // If the select finds no row, one is inserted and selected again, so ADODataSet1 ends up
    // holding exactly the note's record.
    core::NamingDataFile(ADOConnection1, m_row.FileKind(), [this] {
        db::OpenQuery(ADODataSet1, m_row.Select());
        if (ADODataSet1.RecordCount() == 0) {
            const core::SqlQuery insert = m_row.Insert();
            ADOConnection1.Execute(insert.text, insert.params);
            db::OpenQuery(ADODataSet1, m_row.Select());
        }
    });
    widgets::ShowNote(DBRichEdit1, ADODataSet1.FieldByName("Note").AsString());
    // Clearing the stacks stops Undo from removing the loaded note, and clearing the modified flag
    // keeps an untouched note from asking to be saved on close.
    DBRichEdit1->document()->clearUndoRedoStacks();
    DBRichEdit1->document()->setModified(false);
}

void TNotepadForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows, for example after the window is minimised and restored, do not re-centre the
    // window or move the cursor again.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
    dialogs::CenterOnScreen(this);
    FormActivate();
}

void TNotepadForm::FormShow()
{
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    // The title is language entry 290, a space, then the title given to the constructor.
    setWindowTitle(widgets::Shown(this, lt[290] + QLatin1Char(' ') + m_title));
    // With hints turned off, the controls get no tooltips at all.
    if (!m_main.State().ShowHints)
        return;
    const std::pair<QWidget*, int> hints[] = {
        {SaveButton, 281},  {UndoButton, 291},   {CutButton, 292},   {CopyButton, 293},
        {PasteButton, 294}, {FontName, 295},     {FontSize, 296},    {FontColor, 297},
        {BoldButton, 298},  {ItalicButton, 299}, {UnderButton, 300},
    };
    for (const auto& [control, entry] : hints)
        control->setToolTip(lt[entry]);
}

void TNotepadForm::FormActivate()
{
    DBRichEdit1->setFocus();
    DBRichEdit1->moveCursor(QTextCursor::Start);
}

void TNotepadForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

// The least size is held by the window itself; the text fills the rest below the tool bar.
void TNotepadForm::FormResize()
{
    const int d = m_main.State().DpiStep;
    // The editor sits at (9, 32). With a DPI step of 0 it is 18 pixels narrower and 41 pixels
    // shorter than the window, and each further step takes off another 4 and 16.
    DBRichEdit1->resize(width() - 18 - 4 * d, height() - 41 - 16 * d);
}

void TNotepadForm::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}

bool TNotepadForm::FormKeyDown(QKeyEvent* event)
{
    // Escape and the help key are handled there, the help topic being work6 followed by the
    // language letter; any other key goes on to QDialog.
    return widgets::CancelOrHelpKey(*this, *event,
                                    QStringLiteral("work6") + m_main.State().LanguageLetter);
}

void TNotepadForm::done(int result)
{
    // close starts false, so a query that does not finish, such as a failed save, keeps the window
    // open.
    bool close = false;
    Guarded([&] { close = FormCloseQuery(); });
    if (!close)
        return;
    // The window place is kept only when the close really goes ahead.
    Guarded([this] { FormClose(); });
    QDialog::done(result);
}

bool TNotepadForm::FormCloseQuery()
{
    if (!DBRichEdit1->document()->isModified())
        return true;
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    // Yes saves and closes, No closes and drops the edits, and any other answer keeps the window
    // open.
    switch (dialogs::AskYesNoCancel(this, lt[301], lt[193])) {
    case dialogs::Answer::Yes:
        SaveButtonClick();
        return true;
    case dialogs::Answer::No:
        return true;
    default:
        return false;
    }
}

void TNotepadForm::FormClose()
{
    kPlace.Keep(this);
}

void TNotepadForm::SaveButtonClick()
{
    // The whole document is written as HTML, so the formatting is stored along with the text.
    const core::SqlQuery update = m_row.Update(DBRichEdit1->toHtml());
    ADOConnection1.Execute(update.text, update.params);
    DBRichEdit1->document()->setModified(false);
}

void TNotepadForm::UndoButtonClick()
{
    DBRichEdit1->undo();
}

void TNotepadForm::CutButtonClick()
{
    DBRichEdit1->cut();
}

void TNotepadForm::CopyButtonClick()
{
    DBRichEdit1->copy();
}

void TNotepadForm::PasteButtonClick()
{
    DBRichEdit1->paste();
}

// The style buttons, the font and the colour act on the selection, or on what is typed next.
void TNotepadForm::ApplyToSelection(const QTextCharFormat& format)
{
    // While ToolbarSync is set, the tool bar is only mirroring the text, and merging its state
    // back would change the text.
    if (!ToolbarSync)
        DBRichEdit1->mergeCurrentCharFormat(format);
}

void TNotepadForm::BoldButtonClick()
{
    QTextCharFormat format;
    // The checked state has already toggled when clicked fires, so it gives the new weight.
    format.setFontWeight(BoldButton->isChecked() ? QFont::Bold : QFont::Normal);
    ApplyToSelection(format);
}

void TNotepadForm::ItalicButtonClick()
{
    QTextCharFormat format;
    format.setFontItalic(ItalicButton->isChecked());
    ApplyToSelection(format);
}

void TNotepadForm::UnderButtonClick()
{
    QTextCharFormat format;
    format.setFontUnderline(UnderButton->isChecked());
    ApplyToSelection(format);
}

void TNotepadForm::FontNameChange()
{
    const int index = FontName->currentIndex();
    // Skips the case where no item is selected, which is index -1.
    if (index < 0 || index >= FontName->count())
        return;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{FontName->itemText(index)});
    ApplyToSelection(format);
}

// Sizes stay within 1 to 64, although the arrows go higher.
void TNotepadForm::FontSizeChange()
{
    // A reading of 0 is ignored, so an emptied field leaves the format as it is while the user
    // types.
    const int size = core::LeadingInteger(FontSize->text());
    if (ToolbarSync || size == 0)
        return;
    // setText fires textChanged, so this handler runs again with the corrected text and applies
    // it. The outer call then reads the same text and applies it once more.
    if (size < 0)
        FontSize->setText(QStringLiteral("1"));
    else if (size > kMaxFontSize)
        FontSize->setText(QString::number(kMaxFontSize));
    QTextCharFormat format;
    format.setFontPointSize(core::LeadingInteger(FontSize->text()));
    ApplyToSelection(format);
}

void TNotepadForm::StepFontSize(int step)
{
    // For example, "8" with the up arrow gives "9", and the down arrow at 1 stays at 1. The new
    // text reaches FontSizeChange through textChanged.
    const int size = std::clamp(core::LeadingInteger(FontSize->text()) + step, 1, kMaxUpDown);
    FontSize->setText(QString::number(size));
}

void TNotepadForm::FontColorChange()
{
    if (FontColor->currentIndex() < 0)
        return;
    // The item's data is the QColor stored from kColors.
    const QColor color = FontColor->currentData().value<QColor>();
    QTextCharFormat format;
    // No brush: the text takes the colour of the box again.
    format.setForeground(color.isValid() ? QBrush(color) : QBrush());
    ApplyToSelection(format);
}

void TNotepadForm::DBRichEdit1SelectionChange()
{
    // The flag is cleared by the destructor, so it is reset however this function is left.
    struct Sync
    {
        bool& flag;
        explicit Sync(bool& f) : flag(f) { flag = true; }
        ~Sync() { flag = false; }
    } sync(ToolbarSync);

    const QTextCharFormat format = DBRichEdit1->currentCharFormat();
    // Resolving against the document's default font fills in whatever the character format does
    // not set, so the buttons show the font actually in effect.
    const QFont font = format.font().resolve(DBRichEdit1->document()->defaultFont());
    BoldButton->setChecked(font.bold());
    ItalicButton->setChecked(font.italic());
    UnderButton->setChecked(font.underline());

    const int points = qRound(font.pointSizeF());
    // A rounded size of 1 is shown as 8, the field's starting value.
    FontSize->setText(points == 1 ? QStringLiteral("8") : QString::number(points));
    FontName->setEditText(font.families().value(0, font.family()));

    const QBrush brush = format.foreground();
    // findData returns 0 for the default entry and -1 for a colour not in the list. Either way,
    // like a missing brush, the box shows Black, while red text, for example, selects Red.
    const int colorIndex = brush.style() == Qt::NoBrush ? -1 : FontColor->findData(brush.color());
    FontColor->setCurrentIndex(colorIndex > 0 ? colorIndex : kBlackIndex);
}
