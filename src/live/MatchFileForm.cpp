#include "live/MatchFileForm.h"

#include "core/MatchFiles.h"
#include "platform/HttpClient.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/db/DataSet.h"
#include "shell/Services.h"
#include "widgets/Colors.h"
#include "widgets/Dialogs.h"
#include "widgets/ShownText.h"
#include "widgets/StatusBar.h"
#include "widgets/StringGrid.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <algorithm>

namespace live {

namespace {

QLabel* HeaderLabel(QWidget* parent, const char* name, const QRect& geometry,
                    Qt::Alignment alignment, const QColor& color, int pixelSize)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QLabel* FlagLabel(QWidget* parent, const char* name, QPoint at)
{
    auto* flag = new QLabel(parent);
    flag->setObjectName(name);
    flag->move(at);
    return flag;
}

} // namespace

MatchFileForm::MatchFileForm(shell::Services& owner, const Kind& kind, QSize clientSize,
                             QSize gridSize)
    : QDialog(nullptr, Qt::Tool), main_(owner), kind_(kind)
{
    CreateControls(clientSize, gridSize);
    setWindowIcon(platform::Resources::Icon("trayico"));
    try {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        move(key.ReadInteger(QLatin1String(kind_.leftName)),
             key.ReadInteger(QLatin1String(kind_.topName)));
    } catch (const std::exception&) {
        move(0, 0);
    }
    // The designed 16 pixels were meant for a smaller font than ours: grow the rows so that
    // a bold line, drawn 2 pixels below the row's top, keeps its descenders.
    QFont bold = Grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    Grid->SetDefaultRowHeight(
        std::max(16 + 3 * main_.State().DpiStep, 2 + metrics.ascent() + metrics.descent()));
}

MatchFileForm::~MatchFileForm() = default;

void MatchFileForm::CreateControls(QSize clientSize, QSize gridSize)
{
    setFixedSize(clientSize);
    QFont windowFont = font();
    windowFont.setPixelSize(14);
    setFont(windowFont);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(5, 10, 577, 80);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label1 = HeaderLabel(Panel1, "Label1", QRect(5, 12, 280, 24), Qt::AlignLeft, Qt::blue, 20);
    Label2 = HeaderLabel(Panel1, "Label2", QRect(290, 12, 280, 24), Qt::AlignRight, Qt::blue, 20);
    Label3 = HeaderLabel(Panel1, "Label3", QRect(54, 44, 464, 20), Qt::AlignHCenter, Qt::red, 17);
    Flag1 = FlagLabel(Panel1, "Flag1", QPoint(7, 43));
    Flag2 = FlagLabel(Panel1, "Flag2", QPoint(534, 43));

    Grid = new widgets::StringGrid(this);
    Grid->setObjectName("Grid");
    Grid->setGeometry(5, 102, gridSize.width(), gridSize.height());
    Grid->SetFixedRows(1);
    Grid->SetRowSelect(true);
    Grid->SetColSizing(true);

    StatusBar1 = new widgets::StatusBar(this, 1);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, clientSize.height() - widgets::StatusBar::kHeight,
                            clientSize.width(), widgets::StatusBar::kHeight);
}

QString MatchFileForm::MatchFile() const
{
    return core::MatchFileName(match_);
}

bool MatchFileForm::Fetching() const
{
    return http_ && http_->Running();
}

QString MatchFileForm::StatusText() const
{
    return StatusBar1->PanelText(0);
}

QColor MatchFileForm::CursorColor() const
{
    return widgets::ColorFromSetting(main_.State().CursorCol);
}

bool MatchFileForm::ContrastCursor() const
{
    return main_.State().ContrCursor;
}

void MatchFileForm::FetchMatchFile(bool fromToday)
{
    // An answer still on its way belongs to the match shown before: what it still reports is
    // dropped by the load's number. Its client is kept until the next load, as this load may
    // have been started from inside its answer.
    retired_ = std::move(http_);
    ++load_;

    setWindowTitle(main_.Text(kind_.captionEntry));
    StatusBar1->SetPanelText(0, QString());
    PrepareGrid();

    match_ = fromToday ? main_.State().TodayMatch : core::ReadMatchHeader(main_.ShownMatches());
    widgets::SetShownText(Label1, match_.Player1Name);
    widgets::SetShownText(Label2, match_.Player2Name);
    widgets::SetShownText(Label3, match_.CentreText);
    main_.LoadFlagImage(Flag1, match_.Player1Country);
    main_.LoadFlagImage(Flag2, match_.Player2Country);
    for (QLabel* flag : {Flag1, Flag2}) {
        flag->adjustSize();
        if (!main_.State().ShowHints)
            flag->setToolTip(QString());
    }

    StatusBar1->SetPanelText(0, main_.Text(246));
    auto http = std::make_unique<platform::HttpClient>();
    http->SetTimeoutMs(timeLimitMs_);
    http->SetMaxBodyBytes(core::kMatchFileMaxBytes);
    try {
        main_.ApplyProxySettings(*http);
    } catch (const std::exception& error) {
        End(QString::fromUtf8(error.what()));
        return;
    }
    http_ = std::move(http);
    Fetch(false);
}

void MatchFileForm::Fetch(bool swapped)
{
    const QString path = QLatin1String(kind_.path) + core::MatchFileName(match_, swapped);
    const QUrl url = core::WebServerUrl(main_.State().UpdateURL25, path);
    const int load = load_;
    http_->Start(url, [this, load, swapped](const platform::HttpResponse& response) {
        Answered(load, swapped, response);
    });
}

void MatchFileForm::Answered(int load, bool swapped, const platform::HttpResponse& response)
{
    if (load != load_)
        return;
    const core::MatchFileOutcome outcome =
        swapped ? core::SwappedAnswer(response.status) : core::FirstAnswer(response.status);
    switch (outcome) {
    case core::MatchFileOutcome::AskSwappedName:
        Fetch(true);
        return;
    case core::MatchFileOutcome::Failed:
        End(core::WithReason(main_.Text(633), core::MatchFileFailure(response)));
        return;
    case core::MatchFileOutcome::NotFound:
        End(main_.Text(kind_.notFoundEntry));
        return;
    case core::MatchFileOutcome::Loaded:
        bool more = false;
        try {
            FillGrid(core::SplitLines(response.body, core::kMatchFileMaxLines, &more), swapped);
        } catch (const std::exception& error) {
            End(QString::fromUtf8(error.what()));
            return;
        }
        End(more ? core::WithReason(main_.Text(635),
                                    QStringLiteral("Only the first %1 lines of the file are shown.")
                                        .arg(core::kMatchFileMaxLines))
                 : main_.Text(635));
        return;
    }
}

void MatchFileForm::End(const QString& status)
{
    StatusBar1->SetPanelText(0, status);
    if (Grid->RowCount() > 1)
        Grid->SetRow(1);
    emit LoadEnded();
}

void MatchFileForm::closeEvent(QCloseEvent* event)
{
    dialogs::Guarded([this] {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        key.WriteInteger(QLatin1String(kind_.leftName), x());
        key.WriteInteger(QLatin1String(kind_.topName), y());
    });
    QDialog::closeEvent(event);
}

} // namespace live
