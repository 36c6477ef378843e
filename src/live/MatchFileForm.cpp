/*
 * Builds the shared header, grid and status line of the odds and live-score windows and runs their
 * loads. FetchMatchFile drops any earlier request through DropFetch, empties the grid through the
 * subclass's PrepareGrid, shows the match header and starts a request on a new HttpClient. Fetch
 * names the file, and Answered takes the answer: it asks again under the swapped name when the
 * first answer calls for it, then hands accepted lines to FillGrid. Every answer carries the
 * number of the load that started it, and m_load moves on with each DropFetch, so an earlier
 * load's answer is ignored. End shows the outcome and emits LoadEnded.
 */
#include "live/MatchFileForm.h"

#include "core/MatchFiles.h"
#include "platform/HttpClient.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/db/DataSet.h"
#include "services/Services.h"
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

// A status of more lines than this shows whole in its tooltip.
constexpr int kStatusLines = 4;

// Makes a bold header label on `parent` with the given pixel size and text colour; vertical
// centring is always added to the alignment asked for.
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

// An empty label for a flag image; it gets its size from adjustSize once FetchMatchFile has loaded
// an image into it.
QLabel* FlagLabel(QWidget* parent, const char* name, QPoint at)
{
    auto* flag = new QLabel(parent);
    flag->setObjectName(name);
    flag->move(at);
    return flag;
}

} // namespace

// The controls are created first, because the move and the row height below both work on them. The
// window's place is read under the Kind's two settings names, and when reading them throws, the
// window goes to 0, 0.
MatchFileForm::MatchFileForm(services::Services& owner, const Kind& kind, QSize clientSize,
                             QSize gridSize)
    : QDialog(nullptr, Qt::Tool), m_main(owner), m_kind(kind), m_gridHeight(gridSize.height())
{
    CreateControls(clientSize, gridSize);
    setWindowIcon(platform::Resources::Icon("trayico"));
    try {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        move(key.ReadInteger(QLatin1String(m_kind.leftName)),
             key.ReadInteger(QLatin1String(m_kind.topName)));
    } catch (const std::exception&) {
        move(0, 0);
    }
    // The designed 16 pixels were meant for a smaller font than ours: grow the rows so that
    // a bold line, drawn 2 pixels below the row's top, keeps its descenders.
    QFont bold = Grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // With DpiStep 1 the designed height is 16 + 3 = 19; a bold font of ascent 14 and descent 4
    // needs 2 + 14 + 4 = 20, so the rows get 20.
    Grid->SetDefaultRowHeight(
        std::max(16 + 3 * m_main.State().DpiStep, 2 + metrics.ascent() + metrics.descent()));
}

MatchFileForm::~MatchFileForm() = default;

// Lays out the header panel, the grid and the status bar at fixed positions inside a window of
// fixed size; the grid starts at the designed height that the constructor also keeps in
// m_gridHeight.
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

    // The status bar starts at its one-line height on the window's foot; ShowStatus later lets
    // FitHeight grow it upward.
    StatusBar1 = new widgets::StatusBar(this, 1);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, clientSize.height() - widgets::StatusBar::kHeight,
                            clientSize.width(), widgets::StatusBar::kHeight);
    StatusBar1->SetWrapLines(kStatusLines);
}

QString MatchFileForm::MatchFile() const
{
    return core::MatchFileName(m_match);
}

// True only while the current load's client exists and reports itself running; a retired client
// never counts.
bool MatchFileForm::Fetching() const
{
    return m_http && m_http->Running();
}

QString MatchFileForm::StatusText() const
{
    return StatusBar1->PanelText(0);
}

QColor MatchFileForm::CursorColor() const
{
    return widgets::ColorFromSetting(m_main.State().CursorCol);
}

bool MatchFileForm::ContrastCursor() const
{
    return m_main.State().ContrCursor;
}

void MatchFileForm::DropFetch()
{
    // What the request reports is dropped by the load's number. Its client is kept until the
    // next load, as this may run from inside its answer.
    m_retired = std::move(m_http);
    // The number moves on before Cancel runs. If Cancel reports an answer at once, that answer
    // already carries a stale number and Answered ignores it.
    ++m_load;
    if (m_retired)
        m_retired->Cancel();
}

// The old request is dropped and the grid is emptied before the new match is read, so nothing of
// the previous match stays on show.
void MatchFileForm::FetchMatchFile(bool fromToday)
{
    // A request still on its way belongs to the match shown before: it ends here, closing its
    // connection.
    DropFetch();

    setWindowTitle(m_main.Text(m_kind.captionEntry));
    ShowStatus(QString());
    PrepareGrid();

    // fromToday takes the today window's chosen match from the shared state; otherwise the header
    // is read from the main window's shown matches.
    m_match = fromToday ? m_main.State().TodayMatch : core::ReadMatchHeader(m_main.ShownMatches());
    widgets::SetShownText(Label1, m_match.Player1Name);
    widgets::SetShownText(Label2, m_match.Player2Name);
    widgets::SetShownText(Label3, m_match.CentreText);
    m_main.LoadFlagImage(Flag1, m_match.Player1Country);
    m_main.LoadFlagImage(Flag2, m_match.Player2Country);
    // Each flag takes its image's size. With hints off, its tooltip is emptied.
    for (QLabel* flag : {Flag1, Flag2}) {
        flag->adjustSize();
        if (!m_main.State().ShowHints)
            flag->setToolTip(QString());
    }

    // The waiting status is shown before the client is built, so a proxy failure replaces it with
    // that failure's message.
    ShowStatus(m_main.Text(246));
    auto http = std::make_unique<platform::HttpClient>();
    http->SetTimeoutMs(m_timeLimitMs);
    http->SetMaxBodyBytes(core::kMatchFileMaxBytes);
    // When the proxy settings throw, the load ends with the error's text, and m_http stays empty
    // because DropFetch moved it out; Fetching then reports false.
    try {
        m_main.ApplyProxySettings(*http);
    } catch (const std::exception& error) {
        End(QString::fromUtf8(error.what()));
        return;
    }
    m_http = std::move(http);
    Fetch(false);
}

void MatchFileForm::Fetch(bool swapped)
{
    const QString path = QLatin1String(m_kind.path) + core::MatchFileName(m_match, swapped);
    const QUrl url = core::WebServerUrl(m_main.State().UpdateURL25, path);
    // The load number is copied into the callback, so an answer that arrives after a later
    // DropFetch is recognised as stale.
    const int load = m_load;
    m_http->Start(url, [this, load, swapped](const platform::HttpResponse& response) {
        Answered(load, swapped, response);
    });
}

// The first answer is judged by FirstAnswer and may ask for the swapped name; Fetch(true) then
// reuses the same client and load number. The answer to the swapped try is judged by SwappedAnswer
// instead.
void MatchFileForm::Answered(int load, bool swapped, const platform::HttpResponse& response)
{
    if (load != m_load)
        return;
    const core::MatchFileOutcome outcome =
        swapped ? core::SwappedAnswer(response.status) : core::FirstAnswer(response.status);
    switch (outcome) {
    case core::MatchFileOutcome::AskSwappedName:
        Fetch(true);
        return;
    case core::MatchFileOutcome::Failed:
        End(core::WithReason(m_main.Text(633), core::MatchFileFailure(response)));
        return;
    case core::MatchFileOutcome::NotFound:
        End(m_main.Text(m_kind.notFoundEntry));
        return;
    case core::MatchFileOutcome::Loaded:
        // The lines are cut at kMatchFileMaxLines, and `more` is set when some were left out.
        // FillGrid may fill fewer rows than there are lines, and both counts go into the status.
        bool more = false;
        const QStringList lines = core::SplitLines(response.body, core::kMatchFileMaxLines, &more);
        int shown = 0;
        // If a subclass throws while filling the grid, the load ends with the error's text as its
        // status.
        try {
            shown = FillGrid(lines, swapped);
        } catch (const std::exception& error) {
            End(QString::fromUtf8(error.what()));
            return;
        }
        End(core::LoadedStatus(m_main.Text(635), lines.size(), shown, more));
        return;
    }
}

// Whatever the outcome, the first data row is selected when the grid has one. A dropped load never
// gets here, so LoadEnded only follows a load that is still current.
void MatchFileForm::End(const QString& status)
{
    ShowStatus(status);
    if (Grid->RowCount() > 1)
        Grid->SetRow(1);
    emit LoadEnded();
}

// The grid shrinks by exactly what the status bar grew beyond its one-line height. With a designed
// grid of 214 and a bar 30 pixels taller, the grid becomes 184 high; a one-line status gives it
// back the full 214.
void MatchFileForm::ShowStatus(const QString& status)
{
    StatusBar1->SetPanelText(0, status);
    StatusBar1->FitHeight();
    Grid->resize(Grid->width(),
                 m_gridHeight - (StatusBar1->height() - widgets::StatusBar::kHeight));
}

void MatchFileForm::done(int result)
{
    // Esc and the window's close: a window that is gone asks for nothing more.
    DropFetch();
    QDialog::done(result);
}

// The window's place is written back under the same settings names the constructor reads, before
// the base class handles the close.
void MatchFileForm::closeEvent(QCloseEvent* event)
{
    dialogs::Guarded([this] {
        platform::Settings key;
        key.Open(platform::Settings::Access::CreateAllowed);
        key.WriteInteger(QLatin1String(m_kind.leftName), x());
        key.WriteInteger(QLatin1String(m_kind.topName), y());
    });
    QDialog::closeEvent(event);
}

} // namespace live
