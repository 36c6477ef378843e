#include "headtohead/HistoryDet.h"

#include "core/PhotoFiles.h"
#include "core/PlayerComputations.h"
#include "headtohead/CategoriesTab.h"
#include "headtohead/MeetingsTab.h"
#include "headtohead/PairNotesTab.h"
#include "headtohead/PlayerRecordSide.h"
#include "headtohead/ProfileSide.h"
#include "headtohead/StatsComparisonTab.h"
#include "headtohead/TourHistoryTab.h"
#include "platform/Clock.h"
#include "platform/ProgramDir.h"
#include "platform/Resources.h"
#include "services/Services.h"
#include "widgets/DialogKeys.h"
#include "widgets/Dialogs.h"
#include "widgets/PhotoFile.h"
#include "widgets/ShownText.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QTabWidget>

namespace {

constexpr int kHalfWidth = 373;
constexpr int kHalfHeight = 452;
constexpr int kTitlesRightHalf = 385;

QFrame* VerticalLine(QWidget* parent, const char* name, QRect geometry)
{
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    line->setGeometry(geometry);
    return line;
}

// The room a flag takes at either end of a name panel, with a gap before the name.
constexpr int kFlagRoom = 45;

// A label in a sunken frame round all of it, while its text keeps to its contents: QFrame
// would draw its own frame round the contents, which the flags' room narrows.
class FramedLabel final : public QLabel
{
  public:
    explicit FramedLabel(QWidget* parent) : QLabel(parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QPainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.frameShape = QFrame::Panel;
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = 1;
        frame.midLineWidth = 0;
        style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, this);
    }
};

// A name panel: the name centred in bold blue, a flag at one end. The name keeps clear of
// the flag at both ends, so that it stays centred in the panel.
QLabel* NamePanel(QWidget* parent, const char* name, int left)
{
    auto* panel = new FramedLabel(parent);
    panel->setObjectName(name);
    panel->setGeometry(left, 8, 369, 41);
    panel->setContentsMargins(kFlagRoom, 1, kFlagRoom, 1); // the frame is a pixel wide
    panel->setAlignment(Qt::AlignCenter);
    QFont font = panel->font();
    font.setBold(true);
    font.setPixelSize(16);
    panel->setFont(font);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    panel->setPalette(palette);
    return panel;
}

QLabel* FlagImage(QLabel* panel, const char* name, int left)
{
    auto* flag = new QLabel(panel);
    flag->setObjectName(name);
    flag->move(left, 11);
    return flag;
}

// The picture of a photo, and behind it the panel that says there is none.
void MakePhoto(QWidget* parent, int side, QLabel*& image, QFrame*& noPhoto, QLabel*& text)
{
    const int left = side == 1 ? 24 : 528;
    image = new QLabel(parent);
    image->setObjectName(QStringLiteral("Photo%1Image").arg(side));
    image->setGeometry(left, 208, 200, 230);
    image->setAlignment(Qt::AlignCenter);
    noPhoto = new QFrame(parent);
    noPhoto->setObjectName(QStringLiteral("Photo%1Panel").arg(side));
    noPhoto->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    noPhoto->setGeometry(left + 29, 242, 142, 162);
    noPhoto->hide();
    text = new QLabel(noPhoto);
    text->setObjectName(QStringLiteral("EP%1Label").arg(side));
    text->setGeometry(6, 48, 131, 73);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
}

// The pair's names as the main window holds them; the name panels show them cut.
const QString& PairPlayer(const services::MainWindowState& state, int side)
{
    return side == 1 ? state.PairPlayer1 : state.PairPlayer2;
}

} // namespace

THistoryDetForm::THistoryDetForm(services::Services& owner)
    : KeyedDialog(
          owner.Window(),
          [this] { return QStringLiteral("work10") + m_main.State().LanguageLetter; },
          [this] { return m_main.State().ShowHints; }),
      ADODataSet1(&ADOConnection1), m_main(owner)
{
    const services::MainWindowState& state = m_main.State();
    // The form as designed.
    setObjectName("HistoryDetForm");
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(783, 553);
    CreateHeader();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setGeometry(4, 52, 773, 485);
    CreateProfilesPage();
    CreateMeetingsPage();
    CreateTitlesPage();
    for (int side = 1; side <= 2; ++side)
        Records[side - 1] = std::make_unique<headtohead::PlayerRecordSide>(
            side, side == 1 ? Parent1Panel1 : Parent2Panel1,
            side == 1 ? Parent1Panel5 : Parent2Panel5, m_main);
    TabSheet3 = new headtohead::TourHistoryTab(m_main);
    TabSheet4 = new headtohead::CategoriesTab(m_main);
    TabSheet6 = new headtohead::PairNotesTab(m_main);
    TabSheet7 = new headtohead::StatsComparisonTab(m_main, ADOConnection1, [this] {
        return headtohead::ComparedPair{Player1Id, Player2Id, TourId, PrevTourId};
    });
    for (QWidget* page : {TabSheet1, TabSheet2, TabSheet5, static_cast<QWidget*>(TabSheet3),
                          static_cast<QWidget*>(TabSheet4), static_cast<QWidget*>(TabSheet6),
                          static_cast<QWidget*>(TabSheet7)})
        PageControl1->addTab(page, QString());

    // The tournament page belongs to a pair the today window chose. Hidden alone, the page
    // would still be reached by the keys and the wheel that switch pages: they skip only
    // disabled tabs.
    const int tourPage = PageControl1->indexOf(TabSheet3);
    const bool tourShown = !state.TodayTourName.isEmpty();
    PageControl1->setTabVisible(tourPage, tourShown);
    PageControl1->setTabEnabled(tourPage, tourShown);
    BioDay1 = platform::Clock::Today();
    BioDay2 = BioDay1;
    PageControl1->setCurrentWidget(TabSheet1);
    SetTabCaptions();
    setWindowIcon(platform::Resources::Icon("trayico"));
    widgets::SetShownName(Panel1, state.PairPlayer1);
    widgets::SetShownName(Panel2, state.PairPlayer2);
    ADOConnection1.SetConnectionString(m_main.MainConnectionString());
    m_main.SetProgramDirectory();

    // Each player's record runs after his profile, which finds his id.
    ShowProfile(1);
    TabSheet7->SetTexts();
    ShowRecord(1);
    ShowProfile(2);
    ShowRecord(2);
    ShowPhotos();
    ShowMeetings();
    TabSheet6->OpenNotes(Player1Id, Player2Id);
    TabSheet4->DrawBiorhythms(Profiles[0]->Birthdate->text(), Profiles[1]->Birthdate->text());
    TabSheet4->Fill(ADOConnection1, Player1Id, Player2Id);
    const core::TourHistory::FoundTour tour = TabSheet3->Fill(ADOConnection1, Player1Id, Player2Id);
    TourId = tour.Id;
    PrevTourId = tour.PrevId;

    dialogs::CenterOnScreen(this);
}

THistoryDetForm::~THistoryDetForm() = default;

void THistoryDetForm::CreateHeader()
{
    Panel1 = NamePanel(this, "Panel1", 6);
    Flag1Image = FlagImage(Panel1, "Flag1Image", 328);
    Bevel1 = VerticalLine(this, "Bevel1", QRect(390, 6, 2, 43));
    Panel2 = NamePanel(this, "Panel2", 406);
    Flag2Image = FlagImage(Panel2, "Flag2Image", 12);
}

QWidget* THistoryDetForm::CreateHalf(QWidget* page, const char* name, int left, int height)
{
    auto* half = new QWidget(page);
    half->setObjectName(name);
    half->setGeometry(left, 0, kHalfWidth, height);
    return half;
}

void THistoryDetForm::CreateProfilesPage()
{
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    Parent1Panel1 = CreateHalf(TabSheet1, "Parent1Panel1", 0, kHalfHeight);
    Bevel2 = VerticalLine(TabSheet1, "Bevel2", QRect(382, 0, 2, kHalfHeight));
    Parent2Panel1 = CreateHalf(TabSheet1, "Parent2Panel1", 388, kHalfHeight);
    Profiles[0] = std::make_unique<headtohead::ProfileSide>(1, Parent1Panel1, m_main);
    Profiles[1] = std::make_unique<headtohead::ProfileSide>(2, Parent2Panel1, m_main);
}

void THistoryDetForm::CreateMeetingsPage()
{
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    ParentPanel2 = new QWidget(TabSheet2);
    ParentPanel2->setObjectName("ParentPanel2");
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ParentPanel2);
    Meetings = new headtohead::MeetingsTab(ParentPanel2, m_main);
    MakePhoto(ParentPanel2, 1, Photo1Image, Photo1Panel, EP1Label);
    MakePhoto(ParentPanel2, 2, Photo2Image, Photo2Panel, EP2Label);
}

// The titles and championship record need a little more than a profile half: the right half
// ends at the page's edge.
void THistoryDetForm::CreateTitlesPage()
{
    TabSheet5 = new QWidget;
    TabSheet5->setObjectName("TabSheet5");
    const QSize half = headtohead::PlayerRecordSide::kTitlesHalfSize;
    Parent1Panel5 = CreateHalf(TabSheet5, "Parent1Panel5", 0, half.height());
    Parent2Panel5 = CreateHalf(TabSheet5, "Parent2Panel5", kTitlesRightHalf, half.height());
    Parent1Panel5->resize(half);
    Parent2Panel5->resize(half);
}

void THistoryDetForm::SetTabCaptions()
{
    const struct
    {
        QWidget* page;
        int entry;
    } tabs[] = {{TabSheet1, 383}, {TabSheet2, 563}, {TabSheet5, 450}, {TabSheet3, 564},
                {TabSheet4, 565}, {TabSheet6, 384}, {TabSheet7, 575}};
    for (const auto& tab : tabs)
        PageControl1->setTabText(PageControl1->indexOf(tab.page), m_main.Text(tab.entry));
}

// The player's row and what the main window's card of him shows; the categories he belongs
// to are offered on the other side.
void THistoryDetForm::ShowProfile(int side)
{
    const services::MainWindowState& state = m_main.State();
    const services::ShownPlayerCard& card = state.PairCards[side - 1];
    const core::PlayerProfile profile = Profiles[side - 1]->Fill(
        ADODataSet1, PairPlayer(state, side), card, platform::Clock::Today());
    (side == 1 ? Player1Id : Player2Id) = profile.Id;
    (side == 1 ? TabSheet4->Cat2Items : TabSheet4->Cat1Items) =
        core::CategoriesOf(profile.Categories, state.CategoryNames);
    QLabel* const flag = side == 1 ? Flag1Image : Flag2Image;
    flag->setPixmap(card.Flag);
    flag->adjustSize();
    flag->setToolTip(widgets::Shown(flag, card.FlagHint));
}

void THistoryDetForm::ShowRecord(int side)
{
    Records[side - 1]->Fill(ADOConnection1, side == 1 ? Player1Id : Player2Id,
                            PairPlayer(m_main.State(), side));
}

void THistoryDetForm::ShowMeetings()
{
    Meetings->Fill(PairPlayer(m_main.State(), 1), PairPlayer(m_main.State(), 2));
}

void THistoryDetForm::ShowPhotos()
{
    EP1Label->setText(m_main.Text(401));
    EP2Label->setText(m_main.Text(401));
    ShowPhoto(Player1Id, PairPlayer(m_main.State(), 1), Photo1Image, Photo1Panel);
    ShowPhoto(Player2Id, PairPlayer(m_main.State(), 2), Photo2Image, Photo2Panel);
}

void THistoryDetForm::ShowPhoto(int playerId, const QString& name, QLabel* image, QFrame* noPhoto)
{
    // Id 0 is no player: there is no photo to look for.
    const QPixmap photo =
        playerId == 0 ? QPixmap()
                      : widgets::FittedPhoto(platform::ProgramFile(core::PlayerPhotoFile(playerId)),
                                             image->size());
    if (!photo.isNull()) {
        image->setPixmap(photo);
        image->setToolTip(widgets::Shown(image, name));
        return;
    }
    image->clear();
    image->setToolTip(QString());
    image->hide();
    noPhoto->show();
}

void THistoryDetForm::FormShow()
{
    setWindowTitle(m_main.Text(560));
    for (const auto& profile : Profiles)
        profile->SetCaptions();
    for (const auto& record : Records)
        record->SetCaptions();
}
