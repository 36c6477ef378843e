/*
 * Shows a two-pane catalogue of links and keeps it in step with two databases: built-in categories
 * come from the main connection, and the user's own come from "mylinks.mdb". LoadCategories fills
 * the category list and picks one. ListView1Click then fills the link table, with the parallel
 * LinkRowIds and LinkUrls lists, from whichever connection owns that category. ListView2Click
 * copies the chosen address into the read-only field, which Go, Mail and Copy use. Add and Edit
 * open the edit area by enlarging the window and disabling browsing. Save writes through the user
 * connection only and reloads everything, choosing the saved category.
 */
#include "shell/Links.h"

#include "core/ConnectionStrings.h"
#include "core/Links.h"
#include "platform/Resources.h"
#include "platform/db/DataSetSteps.h"
#include "services/Services.h"
#include "widgets/Decoration.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/ShownComboBox.h"
#include "widgets/ShownText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

using dialogs::Guarded;
using platform::Resources;

namespace {

// The y of the button row; every panel button is kButtonWidth by kButtonHeight, and the row's x
// steps by 100, so neighbouring panels stand 4 pixels apart.
constexpr int kButtonTop = 370;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 25;

// A flat button in a small panel of its own, as the window's buttons stand.
QToolButton* PanelButton(QWidget* parent, const char* name, QPoint at, const QIcon& icon)
{
    // The panel is the button's parent, so SetEnabled and SetHeight act on parentWidget() and the
    // frame follows the button; its object name is the button's name plus "Panel".
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name) + QLatin1String("Panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(at.x(), at.y(), kButtonWidth, kButtonHeight);
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    // Inset by the panel's one-pixel frame on each side: 94 by 23 inside a 96 by 25 panel.
    button->setGeometry(1, 1, kButtonWidth - 2, kButtonHeight - 2);
    return button;
}

// A caption too long for its button is drawn narrower instead of being cut short.
void FitCaption(QToolButton* button)
{
    // Starts from the parent's font, not the button's own, so a second call (FormPaint runs again
    // on every show) measures the new text at full width. Room is the width minus the icon and 14
    // pixels: 94 - 16 - 14 = 64. The stretch steps 95, 90 … 60 while the text is wider; a caption
    // still too wide at 60 stays at 60.
    QFont font = button->parentWidget()->font();
    const int room = button->width() - button->iconSize().width() - 14;
    for (int stretch = 95;
         stretch >= 60 && QFontMetrics(font).horizontalAdvance(button->text()) > room; stretch -= 5)
        font.setStretch(stretch);
    button->setFont(font);
}

// Disabling the panel also disables the button inside it.
void SetEnabled(QToolButton* button, bool on)
{
    // The panel around it goes grey with it.
    button->parentWidget()->setEnabled(on);
}

// Labels stand at x 8 and their fields at x 88 on the same y, so each label lines up with its
// field.
QLabel* EditLabel(QWidget* parent, const char* name, int y)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(8, y, 78, 21);
    return label;
}

QLineEdit* EditField(QWidget* parent, const char* name, int y, int maxLength)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(88, y, 409, 21);
    field->setMaxLength(maxLength);
    return field;
}

} // namespace

// The connections are ready before the body runs. CreateControls must come before FormPaint, which
// writes into the buttons. ConnectHandlers comes last so that its event filter reaches every
// child.
TLinksForm::TLinksForm(services::Services& owner)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ADOConnection1(owner.MainConnectionString()),
      ADOConnection2(core::PlainConnectionString(QStringLiteral("mylinks.mdb"))), m_main(owner),
      m_languageFilter(core::links::LanguageFilter(owner.State().LanguageLetter))
{
    setObjectName("LinksForm");
    setWindowIcon(Resources::Icon("trayico"));
    // ADODataSet2 gets no connection here; ListView1Click gives it one for each category.
    ADODataSet1.SetConnection(&ADOConnection1);
    ADODataSet3.SetConnection(&ADOConnection2);
    CreateControls();
    FormPaint();
    m_main.SetProgramDirectory();
    // Fills both lists and the first address before any handler is connected; LoadCategories calls
    // ListView1Click itself.
    LoadCategories(QStringLiteral("0"));
    SetHeight(false);
    ConnectHandlers();
}

TLinksForm::~TLinksForm() = default;

void TLinksForm::CreateControls()
{
    // Made from top to bottom, in the order of the tab chain.
    CreateLists();
    CreateAddressRow();
    CreateButtons();
    CreateEditArea();
}

// The categories on the left, the chosen category's links on the right.
void TLinksForm::CreateLists()
{
    ListView1 = new QListWidget(this);
    ListView1->setObjectName("ListView1");
    ListView1->setGeometry(8, 8, 161, 313);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setIconSize(QSize(16, 16));
    widgets::CutLongItems(ListView1);

    ListView2 = new QTableWidget(0, 1, this);
    ListView2->setObjectName("ListView2");
    ListView2->setGeometry(176, 8, 425, 313);
    ListView2->horizontalHeader()->hide();
    ListView2->verticalHeader()->hide();
    ListView2->horizontalHeader()->setStretchLastSection(true);
    // Row height is the font's line height plus 6 pixels.
    ListView2->verticalHeader()->setDefaultSectionSize(ListView2->fontMetrics().height() + 6);
    ListView2->setShowGrid(true);
    ListView2->setWordWrap(false);
    widgets::CutLongItems(ListView2);
    ListView2->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView2->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette lightBlue = ListView2->palette();
    lightBlue.setColor(QPalette::Base, QColor(243, 249, 254));
    ListView2->setPalette(lightBlue);
}

// The chosen link's address below the lists, read-only.
void TLinksForm::CreateAddressRow()
{
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(8, 324, 32, 32);
    Image1->setPixmap(Resources::Icon("tb_links").pixmap(32, 32));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(48, 329, 553, 25);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setFocusPolicy(Qt::NoFocus);
    // The address can't be focused or selected with the mouse; copying it goes through
    // FormKeyDown.
    Edit1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Edit1->setGeometry(4, 2, 545, 21);
    QPalette face = Edit1->palette();
    // The field's background takes the button face colour, so it reads as a label rather than an
    // input.
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    Edit1->setPalette(face);
}

// The row of buttons, each in a panel of its own.
void TLinksForm::CreateButtons()
{
    GoSpeedButton =
        PanelButton(this, "GoSpeedButton", {10, kButtonTop}, Resources::Icon("tb_links"));
    AddSpeedButton =
        PanelButton(this, "AddSpeedButton", {110, kButtonTop}, Resources::Icon("lnk_add"));
    EditSpeedButton =
        PanelButton(this, "EditSpeedButton", {210, kButtonTop}, Resources::Icon("lnk_edit"));
    DeleteSpeedButton =
        PanelButton(this, "DeleteSpeedButton", {310, kButtonTop}, Resources::Icon("lnk_delete"));
    MailSpeedButton =
        PanelButton(this, "MailSpeedButton", {410, kButtonTop}, Resources::Icon("lnk_mail"));
    CloseSpeedButton =
        PanelButton(this, "CloseSpeedButton", {510, kButtonTop},
                    widgets::KeptStandardIcon(style(), QStyle::SP_DialogCloseButton));
}

// The fields that Add and Edit uncover below the buttons.
void TLinksForm::CreateEditArea()
{
    QStyle* look = style();
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // Bevel1's visibility also serves as the editing flag that Editing() reads.
    Bevel1->setGeometry(8, 400, kClientWidth - 16, 2);

    Label2 = EditLabel(this, "Label2", 416);
    Label3 = EditLabel(this, "Label3", 440);
    Label4 = EditLabel(this, "Label4", 464);
    ComboBox1 = new widgets::ShownComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);
    // The category is capped at 32 characters, the name (Edit3) at 64 and the address (Edit2) at
    // 128.
    ComboBox1->lineEdit()->setMaxLength(32);
    ComboBox1->setGeometry(88, 416, 233, 21);
    Edit3 = EditField(this, "Edit3", 440, 64);
    Edit2 = EditField(this, "Edit2", 464, 128);
    SaveSpeedButton = PanelButton(this, "SaveSpeedButton", {510, 418},
                                  widgets::KeptStandardIcon(look, QStyle::SP_DialogSaveButton));
    CancelSpeedButton = PanelButton(this, "CancelSpeedButton", {510, 450},
                                    widgets::KeptStandardIcon(look, QStyle::SP_DialogCancelButton));
    // Only Tab from field to field: the lists are out of reach while editing.
    setTabOrder(ComboBox1, Edit3);
    setTabOrder(Edit3, Edit2);
}

void TLinksForm::ConnectHandlers()
{
    // Each button's handler runs inside dialogs::Guarded.
    const std::pair<QToolButton*, void (TLinksForm::*)()> clicks[] = {
        {GoSpeedButton, &TLinksForm::GoSpeedButtonClick},
        {AddSpeedButton, &TLinksForm::AddSpeedButtonClick},
        {EditSpeedButton, &TLinksForm::EditSpeedButtonClick},
        {DeleteSpeedButton, &TLinksForm::DeleteSpeedButtonClick},
        {MailSpeedButton, &TLinksForm::MailSpeedButtonClick},
        {CloseSpeedButton, &TLinksForm::CloseSpeedButtonClick},
        {SaveSpeedButton, &TLinksForm::SaveSpeedButtonClick},
        {CancelSpeedButton, &TLinksForm::CancelSpeedButtonClick},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QToolButton::clicked, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
    // A category or a link chosen by mouse or by keys.
    connect(ListView1, &QListWidget::currentRowChanged, this,
            [this] { Guarded([this] { ListView1Click(); }); });
    // Moving within the link table shows the address; double-clicking a row opens it as Go does.
    connect(ListView2, &QTableWidget::currentCellChanged, this, [this] { ListView2Click(); });
    connect(ListView2, &QTableWidget::cellDoubleClicked, this, [this] { GoSpeedButtonClick(); });
    // The window sees the keys of its controls first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Captions are reread and refitted on every show, then the window is centred.
void TLinksForm::showEvent(QShowEvent* event)
{
    FormPaint();
    dialogs::CenterOnScreen(this);
    QDialog::showEvent(event);
}

void TLinksForm::FormPaint()
{
    // Each caption is set before FitCaption, which measures the text now on the button.
    setWindowTitle(m_main.Text(275));
    const std::pair<QToolButton*, int> buttons[] = {
        {GoSpeedButton, 276},     {CloseSpeedButton, 211},  {MailSpeedButton, 277},
        {DeleteSpeedButton, 278}, {AddSpeedButton, 279},    {EditSpeedButton, 280},
        {SaveSpeedButton, 281},   {CancelSpeedButton, 245},
    };
    for (const auto& [button, entry] : buttons) {
        button->setText(m_main.Text(entry));
        FitCaption(button);
    }
    const std::pair<QLabel*, int> labels[] = {{Label2, 282}, {Label3, 283}, {Label4, 284}};
    for (const auto& [label, entry] : labels)
        label->setText(m_main.Text(entry));
}

void TLinksForm::SetHeight(bool editing)
{
    // The height grows by DpiStep: with step 1, 406 + 100 = 506 normally and 493 + 110 = 603 while
    // editing; with step 0, 406 and 493.
    const int s = m_main.State().DpiStep;
    setFixedSize(kClientWidth, editing ? kEditingHeight + 110 * s : kNormalHeight + 100 * s);
    // Save and Cancel are hidden through their panels, which hides the buttons with them.
    for (QWidget* control : std::initializer_list<QWidget*>{
             Bevel1, Label2, Label3, Label4, ComboBox1, Edit3, Edit2,
             SaveSpeedButton->parentWidget(), CancelSpeedButton->parentWidget()})
        control->setVisible(editing);
}

bool TLinksForm::Editing() const
{
    // isVisibleTo(this) follows SetHeight even while the dialog itself is hidden.
    return Bevel1->isVisibleTo(this);
}

bool TLinksForm::UserCategoryChosen() const
{
    const QListWidgetItem* item = ListView1->currentItem();
    // With no current category, this is false.
    return item && item->data(Qt::UserRole).toInt() != BuiltInImage;
}

void TLinksForm::LoadCategories(const QString& category)
{
    {
        // Signals stay blocked while the lists are cleared and refilled, so no click handler runs
        // on a half-built list; ListView1Click runs once after the blockers end.
        const QSignalBlocker quiet1(ListView1);
        const QSignalBlocker quiet2(ListView2);
        ListView1->clear();
        ListView2->setRowCount(0);
        LinkUrls.clear();
        LinkRowIds.clear();
        Edit1->clear();

        // Reads the data set to its end, adds one item per record tagged with its CategoryImage in
        // Qt::UserRole, and returns the names added.
        const auto addItems = [this](db::DataSet& rows, CategoryImage image) {
            const QIcon icon = image == BuiltInImage
                                   ? Resources::Icon("trayico")
                                   : widgets::KeptStandardIcon(style(), QStyle::SP_DirIcon);
            QStringList texts;
            for (; !rows.Eof(); rows.Next()) {
                auto* item = new QListWidgetItem(icon, rows.Fields(0).AsString(), ListView1);
                item->setData(Qt::UserRole, int(image));
                texts << item->text();
            }
            return texts;
        };
        db::OpenQuery(ADODataSet1, core::links::BuiltInCategories(m_languageFilter));
        // Built-in categories come first, so the user's start at row builtIn; CategoryToChoose
        // gets that count and the user names to pick the row.
        const int builtIn = int(addItems(ADODataSet1, BuiltInImage).size());
        db::OpenQuery(ADODataSet3, core::links::UserCategories());
        const QStringList user = addItems(ADODataSet3, UserImage);
        ListView1->setCurrentRow(core::links::CategoryToChoose(builtIn, user, category));
    }
    ListView1Click();
}

void TLinksForm::ListView1Click()
{
    const QListWidgetItem* item = ListView1->currentItem();
    if (!item)
        return;
    // The category's kind decides both the connection the links are read from and whether Edit and
    // Delete are available.
    const bool user = UserCategoryChosen();
    {
        const QSignalBlocker quiet(ListView2);
        ListView2->setRowCount(0);
        LinkUrls.clear();
        LinkRowIds.clear();
        Edit1->clear();
        SetEnabled(DeleteSpeedButton, user);
        SetEnabled(EditSpeedButton, user);
        // The data set is closed before its connection is switched.
        ADODataSet2.Close();
        ADODataSet2.SetConnection(user ? &ADOConnection2 : &ADOConnection1);
        db::OpenQuery(ADODataSet2, core::links::LinksOf(item->text(), m_languageFilter));
        // Field 0 is the row id, 1 the name and 2 the address; table row i, LinkRowIds[i] and
        // LinkUrls[i] always describe the same link.
        for (; !ADODataSet2.Eof(); ADODataSet2.Next()) {
            const int row = ListView2->rowCount();
            ListView2->insertRow(row);
            ListView2->setItem(row, 0, new QTableWidgetItem(ADODataSet2.Fields(1).AsString()));
            LinkRowIds << ADODataSet2.Fields(0).Value().toLongLong();
            LinkUrls << ADODataSet2.Fields(2).AsString();
        }
        // The first link is chosen while signals are blocked, so ListView2Click is called directly
        // below.
        if (ListView2->rowCount() > 0)
            ListView2->setCurrentCell(0, 0);
    }
    ListView2Click();
}

void TLinksForm::ListView2Click()
{
    const int row = ListView2->currentRow();
    // With no links the row is -1 and Edit1 stays cleared.
    if (row >= 0 && row < LinkUrls.size())
        Edit1->setText(LinkUrls[row]);
}

void TLinksForm::GoSpeedButtonClick()
{
    // Opens whatever Edit1 holds, which is empty when no link is chosen.
    m_main.OpenUrl(Edit1->text());
}

void TLinksForm::MailSpeedButtonClick()
{
    const int row = ListView2->currentRow();
    // Needs a current link row; the mail is built from its address, its name and the home page.
    if (row < 0 || !ListView1->currentItem())
        return;
    m_main.OpenUrl(core::links::MailAddress(Edit1->text(), ListView2->item(row, 0)->text(),
                                            m_main.State().HomePageUrl));
}

void TLinksForm::SetBrowsing(bool on)
{
    // Even when browsing is on, Edit and Delete stay off for a built-in category.
    for (QToolButton* button : {GoSpeedButton, AddSpeedButton, MailSpeedButton})
        SetEnabled(button, on);
    SetEnabled(EditSpeedButton, on && UserCategoryChosen());
    SetEnabled(DeleteSpeedButton, on && UserCategoryChosen());
    ListView1->setEnabled(on);
    ListView2->setEnabled(on);
}

// The category box offers only the user's categories, read from the list's UserRole tags; it is
// editable, so another name can be typed.
void TLinksForm::OpenEditArea(bool editingLink)
{
    SetHeight(true);
    ComboBox1->clear();
    for (int i = 0; i < ListView1->count(); ++i)
        if (ListView1->item(i)->data(Qt::UserRole).toInt() == UserImage)
            ComboBox1->addItem(ListView1->item(i)->text());
    EditingLink = editingLink;
    SetBrowsing(false);
    ComboBox1->setFocus();
}

void TLinksForm::CloseEditArea()
{
    SetHeight(false);
    SetBrowsing(true);
}

void TLinksForm::AddSpeedButtonClick()
{
    OpenEditArea(false);
    Edit2->setText(QStringLiteral("http://"));
    Edit3->clear();
    ComboBox1->setEditText(QString());
}

void TLinksForm::EditSpeedButtonClick()
{
    const int row = ListView2->currentRow();
    const QListWidgetItem* category = ListView1->currentItem();
    if (row < 0 || !category)
        return;
    // The chosen link's name, category and address are copied into the fields before the edit area
    // opens.
    const QString name = ListView2->item(row, 0)->text();
    const QString categoryText = category->text();
    const QString address = Edit1->text();
    OpenEditArea(true);
    Edit2->setText(address);
    Edit3->setText(name);
    ComboBox1->setEditText(categoryText);
}

void TLinksForm::SaveSpeedButtonClick()
{
    // With the box editable, currentText is the typed text.
    const QString category = ComboBox1->currentText();
    const QString name = Edit3->text();
    const QString address = Edit2->text();
    // If any field is empty, nothing happens and the edit area stays open.
    if (category.isEmpty() || name.isEmpty() || address.isEmpty())
        return;
    // The row ids are those of the chosen category's file: only a user category's reach
    // "mylinks.mdb".
    const int row = ListView2->currentRow();
    if (EditingLink && (row < 0 || row >= LinkRowIds.size() || !UserCategoryChosen()))
        return;
    const core::SqlQuery statement =
        EditingLink ? core::links::Edit(LinkRowIds[row], category, name, address)
                    : core::links::Add(category, name, address);
    // Writes always go to the user database. The area closes and the lists reload only after
    // Execute returns, choosing the saved category.
    ADOConnection2.Execute(statement.text, statement.params);
    CloseEditArea();
    LoadCategories(category);
}

void TLinksForm::CancelSpeedButtonClick()
{
    CloseEditArea();
}

void TLinksForm::DeleteSpeedButtonClick()
{
    const int row = ListView2->currentRow();
    const QListWidgetItem* item = ListView1->currentItem();
    if (row < 0 || row >= LinkRowIds.size() || !item || !UserCategoryChosen())
        return;
    // The name is copied first because LoadCategories clears ListView1, which deletes the item.
    const QString category = item->text();
    const core::SqlQuery statement = core::links::Delete(LinkRowIds[row]);
    ADOConnection2.Execute(statement.text, statement.params);
    LoadCategories(category);
}

void TLinksForm::CloseSpeedButtonClick()
{
    close();
}

bool TLinksForm::FormKeyDown(QKeyEvent* event)
{
    // Copy always puts the whole address on the clipboard, whichever control has focus; true means
    // the key was used up here.
    if (event->matches(QKeySequence::Copy)) {
        Edit1->selectAll();
        QGuiApplication::clipboard()->setText(Edit1->text());
        // A field of the edit area copies its own selection afterwards; the lists would
        // copy the link's name over the address.
        const auto* field = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
        return !(field && field != Edit1 && field->hasSelectedText());
    }
    // Any other key goes to CancelOrHelpKey with the help topic "work15" plus the language letter,
    // and its result decides whether the key is used up.
    return widgets::CancelOrHelpKey(*this, *event,
                                    QStringLiteral("work15") + m_main.State().LanguageLetter);
}

void TLinksForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that reach the window itself take the same path as those its children see first.
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}

bool TLinksForm::eventFilter(QObject* watched, QEvent* event)
{
    // A key passes the filter once per widget on its way up; take it at the first.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() &&
        FormKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    // Every other event, and any key FormKeyDown leaves, goes on to the widget.
    return QDialog::eventFilter(watched, event);
}
