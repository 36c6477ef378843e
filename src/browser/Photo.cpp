/*
 * Shows the photos of a match's two players. CreateControls places the labels, the two image boxes
 * and a "no photo" panel centred over each box at fixed pixel positions. The constructor fills in
 * the texts and then tries each player's photo file. A photo that loads is set on its image box
 * and hides that side's panel, while a failed load leaves the panel and its text in view.
 */
#include "browser/Photo.h"

#include "browser/DataLabel.h"
#include "core/PhotoFiles.h"
#include "platform/ProgramDir.h"
#include "platform/Resources.h"
#include "services/Services.h"
#include "widgets/Dialogs.h"
#include "widgets/PhotoFile.h"
#include "widgets/ShownText.h"

#include <QFrame>
#include <QLabel>

namespace {

const QColor kMaroon(128, 0, 0);
const QColor kTeal(0, 128, 128);

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QColor& color,
                  bool bold)
{
    // All the data labels are centred horizontally and aligned to their top.
    return browser::DataLabel(parent, name, geometry, Qt::AlignHCenter | Qt::AlignTop, color, bold);
}

QLabel* MakeImage(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(geometry);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

// The inner label is returned through `label`. It fills the panel's contents inset by 4 pixels,
// wraps long text and shows it as plain text.
QFrame* MakeNoPhotoPanel(QWidget* parent, const char* name, QPoint at, QLabel** label,
                         const char* labelName)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(at.x(), at.y(), 142, 162);
    *label = new QLabel(panel);
    (*label)->setObjectName(labelName);
    (*label)->setTextFormat(Qt::PlainText);
    (*label)->setWordWrap(true);
    (*label)->setAlignment(Qt::AlignCenter);
    (*label)->setGeometry(panel->contentsRect().adjusted(4, 4, -4, -4));
    return panel;
}

} // namespace

TPhotoForm::TPhotoForm(int player1Id, int player2Id, const QString& player1Name,
                       const QString& player2Name, const QString& date, const QString& tourName,
                       const QString& result, services::Services& owner)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("PhotoForm");
    CreateControls();
    setWindowIcon(platform::Resources::Icon("trayico"));

    widgets::SetShownText(Label3, result);
    widgets::SetShownText(Label4, tourName);
    widgets::SetShownText(Label5, date);
    widgets::SetShownText(Label6, player1Name);
    widgets::SetShownText(Label7, player2Name);

    // This runs before the two ShowPhoto calls, which build their paths with
    // platform::ProgramFile.
    owner.SetProgramDirectory();
    ShowPhoto(player1Id, player1Name, Image1, Panel1);
    ShowPhoto(player2Id, player2Name, Image2, Panel2);

    setWindowTitle(owner.Text(122));
    Label1->setText(owner.Text(401));
    // Both "no photo" panels show the same text.
    Label2->setText(owner.Text(401));
    dialogs::CenterOnScreen(this);
}

void TPhotoForm::CreateControls()
{
    setFixedSize(kClientWidth, kClientHeight);
    Label4 = MakeLabel(this, "Label4", QRect(9, 6, 480, 17), Qt::blue, true);
    Label6 = MakeLabel(this, "Label6", QRect(24, 23, 169, 17), kMaroon, false);
    Label7 = MakeLabel(this, "Label7", QRect(304, 23, 169, 17), kMaroon, false);
    Image1 = MakeImage(this, "Image1", QRect(8, 41, 200, 230));
    Image2 = MakeImage(this, "Image2", QRect(288, 41, 200, 230));
    // Each panel is centred on its image box. Image1's centre is (8 + 100, 41 + 115) = (108, 156),
    // and Panel1's centre is (37 + 71, 75 + 81), the same point. Panel2 likewise sits at 317 + 71
    // = 288 + 100.
    Panel1 = MakeNoPhotoPanel(this, "Panel1", QPoint(37, 75), &Label1, "Label1");
    Panel2 = MakeNoPhotoPanel(this, "Panel2", QPoint(317, 75), &Label2, "Label2");
    // The result and date labels sit in the gap between the image boxes, x 212 to 285, between 208
    // and 288.
    Label3 = MakeLabel(this, "Label3", QRect(212, 100, 73, 73), Qt::black, true);
    Label3->setWordWrap(true);
    Label5 = MakeLabel(this, "Label5", QRect(212, 228, 73, 17), kTeal, false);
}

void TPhotoForm::ShowPhoto(int playerId, const QString& name, QLabel* image, QFrame* panel)
{
    const QPixmap photo =
        widgets::FittedPhoto(platform::ProgramFile(core::PlayerPhotoFile(playerId)));
    // An unreadable or missing file gives a null pixmap, and returning early keeps the panel
    // shown.
    if (photo.isNull())
        return;
    image->setPixmap(photo);
    panel->hide();
    // The tooltip carries the player's name in the form that Shown gives for the image.
    image->setToolTip(widgets::Shown(image, name));
}
