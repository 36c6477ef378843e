/*
 * Builds the about dialog: a raised panel holding the program icon, the product name, a notice,
 * the program and data version lines, and two link labels for the home page and the support mail
 * address. The constructor calls CreateControls, FormCreate, FormPaint and Arrange in that order.
 * CreateControls places every widget at a fixed position, FormCreate fills in the version texts,
 * FormPaint sets the title and Arrange sizes everything to the final texts. Clicks on the two
 * links reach eventFilter, which calls Label2Click or Label4Click. Each of those switches to the
 * Russian targets when the language letter is "r".
 */
#include "shell/About.h"

#include "platform/Resources.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"
#include "widgets/Labels.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

// Creates a label with its object name, text and top-left position on the parent. Its size is left
// for Arrange's adjustSize, which runs once every text is set.
QLabel* Text(QWidget* parent, const char* name, const QString& text, QPoint at, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (bold)
        widgets::SetBold(label);
    label->move(at);
    return label;
}

// Blue, bold and underlined, with the hand over it; the window takes its clicks.
QLabel* Link(QWidget* parent, const char* name, const QString& text, QPoint at)
{
    // Goes through Text with bold on, so a link has the same weight as its caption.
    QLabel* label = Text(parent, name, text, at, true);
    widgets::LookLikeLink(label);
    return label;
}

} // namespace

// The dialog's parent is the owner's window. Arrange must stay after FormCreate, because it
// measures the texts that FormCreate sets.
TAboutBox::TAboutBox(services::Services& owner)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_main(owner)
{
    setObjectName("AboutBox");
    setWindowIcon(platform::Resources::Icon("trayico"));
    CreateControls();
    FormCreate();
    FormPaint();
    Arrange();
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::CreateControls()
{
    // The link labels take their texts from the state only here, once per dialog.
    const services::MainWindowState& state = m_main.State();
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->move(8, 8);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(8, 7, 33, 33);
    // Renders the icon at 48 pixels and scales it to exactly 33x33, ignoring the aspect ratio, so
    // it fills the label's fixed geometry.
    ProgramIcon->setPixmap(platform::Resources::Icon("trayico").pixmap(48, 48).scaled(
        33, 33, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    ProductName = Text(Panel1, "ProductName", QStringLiteral("Torvale"), {56, 8}, true);
    Notice = Text(Panel1, "Notice", QStringLiteral("The record of professional viveded"), {56, 24});
    // Version and Label5 start empty, and FormCreate writes their texts before Arrange sizes them.
    Version = Text(Panel1, "Version", QString(), {8, 51});
    Label5 = Text(Panel1, "Label5", QString(), {8, 68});
    Label1 = Text(Panel1, "Label1", QStringLiteral("WWW:"), {8, 90}, true);
    Label2 = Link(Panel1, "Label2", state.HomePageUrl, {56, 90});
    Label3 = Text(Panel1, "Label3", QStringLiteral("E-mail:"), {8, 106}, true);
    Label4 = Link(Panel1, "Label4", state.SupportMailAddress, {56, 106});
    // eventFilter turns a mouse release on either label into its click handler, because a QLabel
    // has no clicked signal.
    for (QLabel* link : {Label2, Label4})
        link->installEventFilter(this);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName("OKButton");
    // As the default button, OK takes Enter.
    OKButton->setDefault(true);
    OKButton->resize(93, 25);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::FormCreate()
{
    const services::MainWindowState& state = m_main.State();
    // Builds the language caption, a space, the data version, a space, and the data date in
    // parentheses.
    Label5->setText(m_main.Text(195) + QLatin1Char(' ') + state.DbVersion + QStringLiteral(" (") +
                    state.DbDate + QLatin1Char(')'));
    Version->setText(m_main.Text(196) + QLatin1Char(' ') + state.ProgramVersion);
}

// The panel is as wide as its longest text needs, and never narrower than the usual box.
void TAboutBox::Arrange()
{
    // Every label in the panel, the icon label included, is shrunk or grown to its text or pixmap,
    // so the geometry read below is real.
    for (QLabel* label : Panel1->findChildren<QLabel*>())
        label->adjustSize();
    // The links stand clear of their bold captions, whatever the font.
    const int linkLeft =
        std::max({56, Label1->geometry().right() + 6, Label3->geometry().right() + 6});
    Label2->move(linkLeft, Label2->y());
    Label4->move(linkLeft, Label4->y());
    int right = 0;
    for (const QLabel* label : Panel1->findChildren<QLabel*>())
        right = std::max(right, label->geometry().right());
    // The panel is at least 281 wide, and otherwise the rightmost label's edge plus 12. An edge at
    // 300 gives 312.
    const int width = std::max(281, right + 12);
    Panel1->resize(width, Label4->geometry().bottom() + 12);
    // The panel sits at x 8, so 16 adds an 8-pixel margin on each side.
    const int clientWidth = width + 16;
    const int buttonTop = Panel1->geometry().bottom() + 10;
    OKButton->move((clientWidth - OKButton->width()) / 2, buttonTop);
    // A fixed size, so the dialog cannot be resized.
    setFixedSize(clientWidth, buttonTop + OKButton->height() + 10);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The title is read again on each show, so it follows the current language text.
    FormPaint();
    dialogs::CenterOnScreen(this);
    QDialog::showEvent(event);
}

void TAboutBox::FormPaint()
{
    setWindowTitle(m_main.Text(80));
}

void TAboutBox::OKButtonClick()
{
    close();
}

void TAboutBox::Label2Click()
{
    const services::MainWindowState& state = m_main.State();
    // Any language letter other than "r" opens the home page exactly as the label shows it.
    if (state.LanguageLetter != QLatin1String("r")) {
        m_main.OpenUrl(state.HomePageUrl);
        return;
    }
    QString site = state.HomePageUrl;
    // Trailing slashes are chopped because kRussianPage starts with one. A URL ending in "/" or
    // "//" then gets a single slash before the page.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    m_main.OpenUrl(site + QLatin1String(kRussianPage));
}

void TAboutBox::Label4Click()
{
    const services::MainWindowState& state = m_main.State();
    // For Russian, the mail goes to kRussianSupportAddress, while the label still shows
    // SupportMailAddress.
    const QString address = state.LanguageLetter == QLatin1String("r")
                                ? QString::fromLatin1(kRussianSupportAddress)
                                : state.SupportMailAddress;
    m_main.OpenUrl(QStringLiteral("mailto:") + address);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only a release on one of the two link labels is taken. Returning true keeps the label from
    // handling it, and every other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonRelease && (watched == Label2 || watched == Label4)) {
        if (watched == Label2)
            Label2Click();
        else
            Label4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
