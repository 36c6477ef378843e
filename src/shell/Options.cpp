/*
 * Builds the options dialog, fills it from the main window's state and writes the edits back only
 * when OK succeeds. The constructor creates the frame, then each page in the order of
 * core::Options page indices, then loads the values, so every widget exists before a value or a
 * signal reaches it. Each showing runs FormShow, which sets every caption from the language table
 * and then sizes everything in Arrange. Colour edits go only into m_values, a copy of the main
 * state. Button1Click saves the category names and the settings together and copies them back
 * through ShellState; Cancel throws the copy away.
 */
#include "shell/Options.h"

#include "core/Compaction.h"
#include "core/ConnectionStrings.h"
#include "platform/ProgramDir.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "services/Services.h"
#include "shell/ShellState.h"
#include "widgets/Colors.h"
#include "widgets/Decoration.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/Labels.h"
#include "widgets/ShownComboBox.h"
#include "widgets/Wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Options = core::Options;
using dialogs::Guarded;
using widgets::SetTextColor;

namespace {

// Each tree item holds its page index under this role; TreeView1Change gets it back from the item.
constexpr int kNodeRole = Qt::UserRole;
// Design sizes in pixels: OK and Cancel use both, while the database buttons and the Default
// button use them only as minimums.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kPanelHeight = 19;
// Colour of the category number labels.
const QColor kMaroon(0x80, 0x00, 0x00);

// Stored colours are 0x00BBGGRR.
int SettingFromColor(const QColor& color)
{
    // Red takes the low byte. For example, red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QFrame* NewPage(QWidget* parent, const char* name)
{
    // Every page starts hidden; TreeView1Change shows at most one at a time.
    auto* page = new QFrame(parent);
    page->setObjectName(name);
    page->hide();
    return page;
}

// A page whose controls stand in one column.
QVBoxLayout* NewColumnPage(QFrame*& page, QWidget* parent, const char* name, int spacing)
{
    // The page is written through the reference, so the caller's Pages slot is filled.
    page = NewPage(parent, name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->setSpacing(spacing);
    return layout;
}

// Hands back the same pointer, so one expression can create a widget, name it and assign it.
template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

TOptionsForm::TOptionsForm(services::Services& owner)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(owner)
{
    setObjectName("OptionsForm");
    setWindowIcon(platform::Resources::Icon("trayico"));

    // Pages must exist before TakeMainWindowValues, which writes into their widgets; captions come
    // later, in FormShow.
    CreateFrame();
    CreateGeneralPage();
    CreateConnectionPage();
    CreateColourPages();
    CreateBiorhythmPage();
    CreateCategoryPage();
    CreateDatabasePage();
    TakeMainWindowValues();

    // The tree gives a null item when nothing is current, and that is ignored.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            TreeView1Change(item->data(0, kNodeRole).toInt());
    });
    connect(DefaultButton, &QPushButton::clicked, this, &TOptionsForm::DefaultButtonClick);
    connect(Button1, &QPushButton::clicked, this, [this] { Guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, &TOptionsForm::Button2Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TOptionsForm::CheckBox1Click);
    // toggled fires on both check and uncheck, so a switch either way refreshes the period labels.
    connect(RadioButton1, &QRadioButton::toggled, this, &TOptionsForm::RadioButton1Click);
    connect(SyncButton, &QPushButton::clicked, this, &TOptionsForm::SyncButtonClick);
    connect(CompressButton, &QPushButton::clicked, this, &TOptionsForm::CompressButtonClick);
    // Keys and the colour panels' clicks pass through the window first.
    installEventFilter(this);
    // Only widgets that exist at this point get the filter; a widget added after this loop never
    // reaches eventFilter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TOptionsForm::~TOptionsForm() = default;

void TOptionsForm::CreateFrame()
{
    // Bevel1 parents the tree, the hint, the Default button and all pages, so their geometry
    // counts from its corner.
    Bevel1 = Named(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);

    Label2 = Named(new QLabel(Bevel1), "Label2");
    SetTextColor(Label2, Qt::red);
    QFont font = Label2->font();
    font.setPixelSize(15);
    Label2->setFont(font);
    Label2->setWordWrap(true);
    DefaultButton = Named(new QPushButton(Bevel1), "DefaultButton");
    DefaultButton->setAutoDefault(false);
    DefaultButton->hide();

    TreeView1 = Named(new QTreeWidget(Bevel1), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One icon per page index; the array is sized PageCount, so a change to the page list needs a
    // matching entry here.
    const QStyle::StandardPixmap icons[Options::PageCount] = {
        QStyle::SP_ComputerIcon,       QStyle::SP_DriveNetIcon, QStyle::SP_DirOpenIcon,
        QStyle::SP_FileIcon,           QStyle::SP_FileIcon,     QStyle::SP_FileIcon,
        QStyle::SP_FileIcon,           QStyle::SP_FileIcon,     QStyle::SP_FileDialogInfoView,
        QStyle::SP_FileDialogListView, QStyle::SP_DriveHDIcon};
    QTreeWidgetItem* colours = nullptr;
    for (int node = 0; node < Options::PageCount; ++node) {
        // The colour pages hang under the ColoursNode item. This needs ColoursNode to come before
        // CategoryColourPage, since until then colours is still null.
        const bool child = node >= Options::CategoryColourPage && node <= Options::OtherColourPage;
        auto* item = child ? new QTreeWidgetItem(colours) : new QTreeWidgetItem(TreeView1);
        // Items are created in index order, and children directly follow their parent, so
        // pre-order iteration meets them in this same order.
        item->setData(0, kNodeRole, node);
        item->setIcon(0, widgets::KeptStandardIcon(style(), icons[node]));
        if (node == Options::ColoursNode)
            colours = item;
    }
    // Expanded so the colour pages can be seen without a click.
    TreeView1->expandAll();

    Button1 = Named(new QPushButton(QStringLiteral("OK"), this), "Button1");
    // Enter presses OK. The other buttons turn off auto-default so that focus on them does not
    // take the default role.
    Button1->setDefault(true);
    Button2 = Named(new QPushButton(this), "Button2");
    Button2->setAutoDefault(false);
}

void TOptionsForm::CreateGeneralPage()
{
    QFrame*& page = Pages[Options::GeneralPage];
    QVBoxLayout* layout = NewColumnPage(page, Bevel1, "CommonPanel", 4);
    Label1 = Named(new QLabel(page), "Label1");
    LangComboBox = Named(new widgets::ShownComboBox(page), "LangComboBox");
    const QString folder = platform::ProgramFile(QStringLiteral("lang"));
    LangComboBox->addItems(Options::LanguageNames(folder));
    LangComboBox->setCurrentIndex(
        widgets::FindWholeText(LangComboBox, m_main.State().LanguageName));
    auto* language = new QHBoxLayout;
    language->addWidget(Label1);
    language->addWidget(LangComboBox, 1);
    layout->addLayout(language);
    // The loop order is the order of the boxes on the page.
    for (auto [box, name] : {std::pair{&ShowHints, "ShowHints"},
                             {&CheckBox3, "CheckBox3"},
                             {&CheckBox4, "CheckBox4"},
                             {&CheckBox1, "CheckBox1"},
                             {&CheckBox2, "CheckBox2"},
                             {&KbrdCheckBox, "KbrdCheckBox"},
                             {&DocsCheckBox, "DocsCheckBox"}}) {
        *box = Named(new QCheckBox(page), name);
        // Compared after assignment, so this matches the box just created.
        if (*box == CheckBox2) {
            // Closing to the tray belongs to minimising to it.
            auto* indented = new QHBoxLayout;
            indented->addSpacing(18);
            indented->addWidget(CheckBox2);
            layout->addLayout(indented);
        } else {
            layout->addWidget(*box);
        }
    }
    layout->addStretch();
}

void TOptionsForm::CreateConnectionPage()
{
    QFrame*& page = Pages[Options::ConnectionPage];
    QVBoxLayout* layout = NewColumnPage(page, Bevel1, "ProPanel", 4);
    RadioButton3 = Named(new QRadioButton(page), "RadioButton3");
    RadioButton4 = Named(new QRadioButton(page), "RadioButton4");
    // Starting choice only; TakeMainWindowValues checks the one the settings hold.
    RadioButton3->setChecked(true);
    layout->addWidget(RadioButton3);
    layout->addWidget(RadioButton4);
    layout->addSpacing(8);
    ProxyCheckBox = Named(new QCheckBox(page), "ProxyCheckBox");
    layout->addWidget(ProxyCheckBox);

    auto* form = new QFormLayout;
    form->setContentsMargins(16, 0, 0, 0);
    const auto row = [&](QLabel*& label, const char* labelName, QLineEdit*& edit,
                         const char* editName) {
        label = Named(new QLabel(page), labelName);
        edit = Named(new QLineEdit(page), editName);
        form->addRow(label, edit);
    };
    row(ProxyAddressLabel, "ProxyAddressLabel", ProxyAddressEdit, "ProxyAddressEdit");
    row(ProxyPortLabel, "ProxyPortLabel", ProxyPortEdit, "ProxyPortEdit");
    row(ProxyUserIDLabel, "ProxyUserIDLabel", ProxyUserIDEdit, "ProxyUserIDEdit");
    row(ProxyPasswordLabel, "ProxyPasswordLabel", ProxyPasswordEdit, "ProxyPasswordEdit");
    ProxyAddressEdit->setMaxLength(30);
    // A port has up to five digits (65535).
    ProxyPortEdit->setMaxLength(5);
    // Digits only. The empty text is accepted too, because of the star.
    ProxyPortEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), ProxyPortEdit));
    // Hides the password on screen only; text() still returns it in plain form.
    ProxyPasswordEdit->setEchoMode(QLineEdit::Password);
    layout->addLayout(form);
    layout->addStretch();
}

void TOptionsForm::CreateColourPages()
{
    // Five names, one for each colour page from CategoryColourPage to OtherColourPage, in that
    // order.
    static const char* const names[] = {"CourtPanel", "TourPanel", "RoundPanel", "BoardPanel",
                                        "OtherPanel"};
    for (int page = Options::CategoryColourPage; page <= Options::OtherColourPage; ++page) {
        NewColumnPage(Pages[page], Bevel1, names[page - Options::CategoryColourPage], 3);
    }
    // Each panel goes on the page its entry names, and ColourPanels keeps them in entry order.
    for (const Options::ColourPanel& entry : Options::ColourPanels()) {
        QFrame* page = Pages[entry.page];
        auto* panel = Named(new QLabel(page), entry.name);
        panel->setText(QString::fromUtf8(entry.caption));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setAutoFillBackground(true);
        panel->setMinimumHeight(kPanelHeight);
        panel->setCursor(Qt::PointingHandCursor);
        // This is the column layout NewColumnPage gave the page.
        page->layout()->addWidget(panel);
        ColourPanels.push_back(panel);
    }
    // The stretch is added after all panels, so they stay packed at the top.
    for (int page = Options::CategoryColourPage; page <= Options::OtherColourPage; ++page)
        static_cast<QVBoxLayout*>(Pages[page]->layout())->addStretch();
}

void TOptionsForm::CreateBiorhythmPage()
{
    QFrame*& page = Pages[Options::BiorhythmPage];
    QVBoxLayout* layout = NewColumnPage(page, Bevel1, "BioPanel", 6);
    AlgLabel = Named(new QLabel(page), "AlgLabel");
    RadioButton1 = Named(new QRadioButton(page), "RadioButton1");
    RadioButton2 = Named(new QRadioButton(page), "RadioButton2");
    RadioButton1->setChecked(true);
    layout->addWidget(AlgLabel);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addSpacing(12);
    CycleLabel = Named(new QLabel(page), "CycleLabel");
    layout->addWidget(CycleLabel);
    auto* periods = new QFormLayout;
    periods->setContentsMargins(16, 0, 0, 0);
    // The rows hold references to the members, so the loop's assignments fill the members
    // themselves.
    const struct
    {
        QLabel*& name;
        const char* nameName;
        QLabel*& days;
        const char* daysName;
        QColor color;
    } rows[] = {{PLabel, "PLabel", PDLabel, "PDLabel", Qt::red},
                {ELabel, "ELabel", EDLabel, "EDLabel", QColor(0, 128, 0)},
                {ILabel, "ILabel", IDLabel, "IDLabel", Qt::blue}};
    for (const auto& row : rows) {
        row.name = Named(new QLabel(page), row.nameName);
        SetTextColor(row.name, row.color);
        row.days = Named(new QLabel(page), row.daysName);
        periods->addRow(row.name, row.days);
    }
    layout->addLayout(periods);
    layout->addStretch();
}

void TOptionsForm::CreateCategoryPage()
{
    // No layout here: the boxes are placed by hand at pitch intervals.
    QFrame* page = Pages[Options::CategoryNamePage] = NewPage(Bevel1, "CatPanel");
    // Row pitch grows with the DPI step: step 0 gives 22 pixels, step 2 gives 32.
    const int pitch = m_main.State().DpiStep * 5 + 22;
    for (int j = 0; j < 10; ++j) {
        QLineEdit* edit = CategoryEdits[j] = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("CategoryEdit%1").arg(j + 1));
        // Row j starts at pitch*j+3 and is pitch-2 high, which leaves a 2-pixel gap between rows.
        edit->setGeometry(40, pitch * j + 3, 260, pitch - 2);
        edit->setMaxLength(30);
        edit->setText(m_main.State().CategoryNames[j]);
        // setText cuts the text to the 30-character limit, so this keeps what the box really
        // shows, possibly shortened.
        m_shownCategoryNames[j] = edit->text();
        QLabel* label = CategoryLabels[j] = new QLabel(QStringLiteral("%1:").arg(j + 1), page);
        label->setObjectName(QStringLiteral("CategoryLabel%1").arg(j + 1));
        label->setGeometry(7, pitch * j + 3, 25, pitch - 2);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetTextColor(label, kMaroon);
    }
    // Room for all ten rows: with pitch 22 that is 308 by 223. Arrange reads it through
    // minimumSize, as this page has no layout.
    page->setMinimumSize(40 + 260 + 8, pitch * 9 + 3 + pitch);
}

void TOptionsForm::CreateDatabasePage()
{
    QFrame*& page = Pages[Options::DatabasePage];
    QVBoxLayout* layout = NewColumnPage(page, Bevel1, "SysPanel", 8);
    SyncButton = Named(new QPushButton(page), "SyncButton");
    CompressButton = Named(new QPushButton(page), "CompressButton");
    // The two buttons one above the other, as wide as the wider one.
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    for (QPushButton* button : {SyncButton, CompressButton}) {
        button->setAutoDefault(false);
        // A Minimum horizontal policy lets both buttons widen to the wider one in the shared
        // column.
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        button->setMinimumHeight(kButtonHeight + 4);
        buttons->addWidget(button);
    }
    auto* row = new QHBoxLayout;
    row->addLayout(buttons);
    row->addStretch();
    layout->addLayout(row);
    Label4 = Named(new QLabel(QStringLiteral("Please, wait..."), page), "Label4");
    SetTextColor(Label4, Qt::red);
    widgets::SetBold(Label4);
    // Stays hidden until RunServiceCommand shows it.
    Label4->hide();
    layout->addWidget(Label4);
    layout->addStretch();
}

void TOptionsForm::TakeMainWindowValues()
{
    const services::MainWindowState& state = m_main.State();
    // Colour edits and DefaultButtonClick change only this copy; the main state is touched only
    // after OK succeeds.
    m_values = state;
    ProxyAddressEdit->setText(state.ProxyAddr);
    ProxyPortEdit->setText(state.ProxyPort);
    ProxyUserIDEdit->setText(state.ProxyUserID);
    ProxyPasswordEdit->setText(state.ProxyPassword);
    ShowHints->setChecked(state.ShowHints);
    CheckBox1->setChecked(state.MinTray);
    CheckBox2->setChecked(state.ExitTray);
    CheckBox3->setChecked(state.NotesWrap);
    CheckBox4->setChecked(state.ContrCursor);
    KbrdCheckBox->setChecked(state.KbrdLayout);
    DocsCheckBox->setChecked(state.Docs);
    ProxyCheckBox->setChecked(state.UseProxy);
    (state.UseAltUpdateURL ? RadioButton4 : RadioButton3)->setChecked(true);
    // setChecked does not emit clicked, so CheckBox2's enabled state is brought in line by hand.
    CheckBox1Click();
    for (QLabel* panel : ColourPanels)
        ShowPanelColour(panel);
    RadioButton1Click();
    if (state.AlgBio)
        RadioButton2->setChecked(true);
}

void TOptionsForm::FormShow()
{
    // Captions are looked up by fixed indices in the current language table.
    const core::LanguageTable& lt = m_main.State().LanguageTable;
    setWindowTitle(lt[334]);
    Button2->setText(lt[245]);
    Label1->setText(lt[335]);
    ShowHints->setText(lt[336]);
    int node = 0;
    // Node k gets entry 340+k, which relies on the tree's pre-order matching the page indices.
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it, ++node)
        (*it)->setText(0, lt[340 + node]);
    ProxyAddressLabel->setText(lt[355]);
    ProxyPortLabel->setText(lt[356]);
    ProxyUserIDLabel->setText(lt[357]);
    ProxyPasswordLabel->setText(lt[358]);
    RadioButton1->setText(lt[359]);
    RadioButton2->setText(lt[360]);
    CycleLabel->setText(lt[361]);
    AlgLabel->setText(lt[362]);
    PLabel->setText(lt[570]);
    ELabel->setText(lt[571]);
    ILabel->setText(lt[572]);
    SyncButton->setText(lt[366]);
    CompressButton->setText(lt[367]);
    Label2->setText(lt[368]);
    CheckBox1->setText(lt[369]);
    CheckBox2->setText(lt[370]);
    CheckBox3->setText(lt[371]);
    CheckBox4->setText(lt[372]);
    KbrdCheckBox->setText(lt[373]);
    ProxyCheckBox->setText(lt[374]);
    DocsCheckBox->setText(lt[375]);
    RadioButton3->setText(lt[376]);
    RadioButton4->setText(lt[377]);
    // Entries with a negative textEntry keep the caption set when their panel was created.
    for (const Options::ColourPanel& entry : Options::ColourPanels())
        if (entry.textEntry >= 0)
            ColourPanel(entry.name)->setText(lt[entry.textEntry]);
    DefaultButton->setText(lt[378]);
    // Arranged after the captions, because the widths depend on the text.
    Arrange();
}

void TOptionsForm::Arrange()
{
    // Each DPI step adds to the design sizes below.
    const int d = m_main.State().DpiStep;
    // Example: a caption 80 pixels wide gives a width of 104, while a short caption keeps 75.
    for (QPushButton* button : {SyncButton, CompressButton, DefaultButton})
        button->setMinimumWidth(
            std::max(kButtonWidth, button->fontMetrics().horizontalAdvance(button->text()) + 24));
    // The tree and the pages grow when their texts need more room than the design gives.
    TreeView1->resizeColumnToContents(0);
    // Example: at step 0 the tree is 129 wide unless its widest item needs more.
    const int treeWidth =
        std::max(129 + 34 * d, TreeView1->columnWidth(0) + 2 * TreeView1->frameWidth() + 4);
    // Design size of a page: 332 by 226 at step 0, 408 by 296 at step 1.
    QSize pageSize(332 + 76 * d, 226 + 70 * d);
    for (QFrame* page : Pages)
        if (page)
            pageSize = pageSize.expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
    // Inside the frame, whose border is 8 pixels from the tree and the pages.
    const int pageLeft = 8 + treeWidth;
    TreeView1->setGeometry(8, 8, treeWidth, pageSize.height());
    for (QFrame* page : Pages)
        if (page)
            page->setGeometry(pageLeft, 8, pageSize.width(), pageSize.height());
    // The frame reaches 4 pixels past the pages on the right, and 8 above and below them.
    Bevel1->setGeometry(8, 8, pageLeft + pageSize.width() + 4, pageSize.height() + 16);
    const int labelWidth = pageSize.width() - 14;
    // The hint wraps, so its height is taken for the chosen width.
    Label2->setGeometry(pageLeft + 7, 40, labelWidth, Label2->heightForWidth(labelWidth));
    DefaultButton->resize(DefaultButton->minimumWidth(), kButtonHeight);
    // The Default button sits under the hint; both are seen together, because the colours node has
    // no page.
    DefaultButton->move(pageLeft + 7, Label2->geometry().bottom() + 16);
    // The design's size counts the window frame; this is the area inside it.
    const int width = Bevel1->geometry().right() + 9;
    const int buttonsTop = Bevel1->geometry().bottom() + 10;
    // Centres the two buttons with a 13-pixel gap: a width of 500 gives a left of (500-163)/2 =
    // 168.
    const int buttonsLeft = (width - 2 * kButtonWidth - 13) / 2;
    Button1->setGeometry(buttonsLeft, buttonsTop, kButtonWidth, kButtonHeight);
    Button2->setGeometry(buttonsLeft + kButtonWidth + 13, buttonsTop, kButtonWidth, kButtonHeight);
    // The size is fixed, so the user cannot resize the dialog.
    setFixedSize(width, buttonsTop + kButtonHeight + 10);
}

void TOptionsForm::showEvent(QShowEvent* event)
{
    // Runs on every showing, before the base class, so captions and sizes are set before the first
    // paint.
    FormShow();
    QDialog::showEvent(event);
    TreeView1->setFocus();
    // Selecting an item that is already current emits no signal, so the page is also switched
    // directly below.
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    TreeView1Change(Options::GeneralPage);
}

void TOptionsForm::TreeView1Change(int node)
{
    for (QFrame* page : Pages)
        if (page)
            page->hide();
    // An index out of range, or the colours parent whose slot is null, shows no page, and so shows
    // the hint.
    QFrame* page = node >= 0 && node < Options::PageCount ? Pages[node] : nullptr;
    DefaultButton->setVisible(node == Options::ColoursNode);
    // The hint lies under the pages: seen only while none is shown.
    Label2->setVisible(!page);
    if (page)
        page->show();
}

// Linear search by object name; returns null when no panel has that name.
QLabel* TOptionsForm::ColourPanel(const QString& name) const
{
    for (QLabel* panel : ColourPanels)
        if (panel->objectName() == name)
            return panel;
    return nullptr;
}

int TOptionsForm::PanelColour(const QString& setting) const
{
    // ColourOf hands back the int inside m_values, so this reads the edited copy, not the main
    // state.
    return Options::ColourOf(m_values, setting);
}

void TOptionsForm::ShowPanelColour(QLabel* panel)
{
    for (const Options::ColourPanel& entry : Options::ColourPanels()) {
        // Matched by object name, which CreateColourPages set from the same entry's name.
        if (panel->objectName() != QLatin1String(entry.name))
            continue;
        QPalette palette = panel->palette();
        palette.setColor(QPalette::Window, widgets::ColorFromSetting(PanelColour(entry.setting)));
        // The text stays black whatever the background.
        palette.setColor(QPalette::WindowText, Qt::black);
        panel->setPalette(palette);
    }
}

void TOptionsForm::HardPanelClick(QLabel* panel)
{
    for (const Options::ColourPanel& entry : Options::ColourPanels()) {
        if (panel->objectName() != QLatin1String(entry.name))
            continue;
        int& colour = Options::ColourOf(m_values, entry.setting);
        // An empty result, from a cancelled choice, leaves the colour and the panel as they were.
        if (const auto chosen = dialogs::ChooseColour(this, widgets::ColorFromSetting(colour))) {
            // Written into m_values only; it is saved on OK.
            colour = SettingFromColor(*chosen);
            ShowPanelColour(panel);
        }
    }
}

void TOptionsForm::DefaultButtonClick()
{
    // Every colour value goes back to its default in the copy; nothing is saved until OK.
    for (const Options::Value& value : Options::Values())
        if (value.kind == Options::Kind::Colour)
            Options::ColourOf(m_values, value.name) = value.defaultColour;
    for (QLabel* panel : ColourPanels)
        ShowPanelColour(panel);
}

void TOptionsForm::RadioButton1Click()
{
    // Three period texts, chosen by whether RadioButton2 is checked.
    const auto periods = Options::BiorhythmPeriods(RadioButton2->isChecked());
    PDLabel->setText(periods[0]);
    EDLabel->setText(periods[1]);
    IDLabel->setText(periods[2]);
}

void TOptionsForm::CheckBox1Click()
{
    // Closing to the tray can be chosen only while minimising to the tray is on.
    CheckBox2->setEnabled(CheckBox1->isChecked());
}

void TOptionsForm::Button1Click()
{
    // Starts from the edited copy, so colour changes go along with the widget values.
    core::MainSettings edited = m_values;
    edited.ProxyAddr = ProxyAddressEdit->text();
    edited.ProxyPort = ProxyPortEdit->text();
    edited.ProxyUserID = ProxyUserIDEdit->text();
    edited.ProxyPassword = ProxyPasswordEdit->text();
    edited.ShowHints = ShowHints->isChecked();
    edited.MinTray = CheckBox1->isChecked();
    edited.ExitTray = CheckBox2->isChecked(); // also while disabled
    edited.NotesWrap = CheckBox3->isChecked();
    edited.ContrCursor = CheckBox4->isChecked();
    edited.KbrdLayout = KbrdCheckBox->isChecked();
    edited.AlgBio = RadioButton2->isChecked();
    edited.UseProxy = ProxyCheckBox->isChecked();
    edited.UseAltUpdateURL = RadioButton4->isChecked();
    edited.Docs = DocsCheckBox->isChecked();
    std::array<QString, 10> names;
    // A name left as it showed is written back whole, though its box holds it cut.
    for (int j = 0; j < 10; ++j) {
        const QString shown = CategoryEdits[j]->text();
        // Example: a 40-character stored name shows cut to 30; if the box is left alone, all 40
        // are saved.
        names[j] = shown == m_shownCategoryNames[j] ? m_main.State().CategoryNames[j] : shown;
    }
    // KeptLanguage is given both the chosen text and the current name to pick the language to
    // save.
    const QString language =
        Options::KeptLanguage(widgets::CurrentWholeText(LangComboBox), m_main.State().LanguageName);

    // The names are kept only when the settings are saved too; a failure changes nothing
    // and leaves the dialog open.
    try {
        db::Connection user(m_main.UserConnectionString());
        db::Transaction transaction(user);
        Options::SaveCategoryNames(user, names);
        platform::Settings key;
        // The settings are written before Commit, so a failure writing them throws before the
        // names are committed.
        Options::Write(key, edited, language);
        transaction.Commit();
    } catch (const std::exception& error) {
        dialogs::ShowError(this, QString::fromUtf8(error.what()), m_main.Text(1));
        return;
    }

    // Reached only after both writes succeed; only then does the main window get the new values.
    shell::ShellState::StoreOptions(m_main, edited, names, language);
    accept();
}

void TOptionsForm::Button2Click()
{
    reject();
}

bool TOptionsForm::FormKeyDown(const QKeyEvent& event)
{
    // The help topic name ends in the current language letter.
    return widgets::CancelOrHelpKey(*this, event,
                                    QStringLiteral("work14") + m_main.State().LanguageLetter);
}

bool TOptionsForm::eventFilter(QObject* watched, QEvent* event)
{
    // Any watched widget's key goes here first; a key FormKeyDown handles goes no further.
    if (event->type() == QEvent::KeyPress && FormKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* panel = qobject_cast<QLabel*>(watched);
        // Only the colour panels react to a press; other labels pass it on.
        if (panel &&
            std::find(ColourPanels.begin(), ColourPanels.end(), panel) != ColourPanels.end()) {
            HardPanelClick(panel);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

template <typename Command> void TOptionsForm::RunServiceCommand(Command&& command)
{
    Label4->show();
    // Lets the wait label paint before the command blocks the event loop.
    widgets::ProcessPendingMessages();
    QString failure;
    try {
        command();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    Label4->hide();
    if (!failure.isEmpty())
        dialogs::ShowError(this, failure, m_main.Text(1));
}

void TOptionsForm::SyncButtonClick()
{
    RunServiceCommand([this] {
        // The connection strings are set again on each run, from the current services.
        ADOConnection1.SetConnectionString(m_main.MainConnectionString());
        ADOConnection2.SetConnectionString(m_main.UserConnectionString());
        core::CopyUserCategories(ADOConnection2, ADOConnection1);
    });
}

void TOptionsForm::CompressButtonClick()
{
    // The file is replaced: no connection of the program may stay open on it.
    ADOConnection1.Close();
    ADOConnection2.Close();
    RunServiceCommand([this] {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        const QString password = key.ReadString(QStringLiteral("DbPassword"));
        const QString file = db::DataSourcePath(core::MainDatabaseFile());
        // The compaction runs while the services keep the main database closed.
        m_main.RunWithMainDatabaseClosed([&] { core::CompactDatabase(file, password); });
    });
}
