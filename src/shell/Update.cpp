/*
 * Runs the dialog that updates the database over the web in steps driven by Timer1. Each tick runs
 * the step chosen by UpdateStep: 0 requests the status, 1 checks the answer, 2 evaluates it, 3
 * downloads and applies the files, and anything higher completes. Each step either advances
 * UpdateStep and restarts the timer, or stops and offers Retry and Cancel, or Close. Breathe lets
 * pending input run during long work and reports m_closed, which done sets, so closing the window
 * cancels the download and makes the steps return. After each applied file, and on failure or
 * completion, the database version is read back into the shell state.
 */
#include "shell/Update.h"

#include "core/UpdateRunner.h"
#include "core/UpdateScript.h"
#include "platform/Convert.h"
#include "platform/Resources.h"
#include "services/Services.h"
#include "shell/ShellState.h"
#include "widgets/Dialogs.h"
#include "widgets/HelpViewer.h"
#include "widgets/Labels.h"
#include "widgets/StatusBar.h"
#include "widgets/UsLayoutKeys.h"
#include "widgets/Wait.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

// This is the left edge of both buttons. The step labels end 4 px before it: 32 + 182 = 214.
constexpr int kButtonLeft = 218;
constexpr int kRetryTop = 8;
// Cancel normally sits below Retry. ShowCloseButton moves Button2 up to kRetryTop when it is the
// only button left.
constexpr int kCancelTop = 40;

bool Answered(const platform::HttpResponse& response)
{
    // Only a reply with no transport error and a 2xx status counts; for example, 304 is treated as
    // a failure.
    return response.error.isEmpty() && response.status >= 200 && response.status < 300;
}

// A download that failed; the user's own Cancel is no failure.
class DownloadFailed : public std::runtime_error
{
  public:
    // cancelled carries response.cancelled, so ApplyFile can stay silent when the user's own close
    // cancelled the download.
    DownloadFailed(const QString& reason, bool cancelled)
        : std::runtime_error(reason.toStdString()), m_cancelled(cancelled)
    {
    }
    bool Cancelled() const { return m_cancelled; }

  private:
    // Set once, at construction.
    bool m_cancelled;
};

} // namespace

TUpdateForm::TUpdateForm(services::Services& owner)
    : QDialog(owner.Window(), Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      StatementBudgetMs(core::kUpdateStatementBudgetMs), m_main(owner),
      ADOConnection1(owner.MainConnectionString())
{
    setObjectName("UpdateForm");
    setWindowIcon(platform::Resources::Icon("trayico"));
    // An update file may be large and its server slow: a download ends when it stalls, not
    // after a set time.
    IdHTTP1.SetTimeoutMs(0);
    IdHTTP1.SetStallLimitMs(core::kUpdateStallLimitMs);
    CreateControls();
    FormCreate();
    // The first step runs on the first tick, 500 ms later, after the dialog has been shown.
    Timer1->start();
    m_main.SwitchSexExecute();
}

TUpdateForm::~TUpdateForm() = default;

const QString& TUpdateForm::Text(int n) const
{
    return m_main.Text(n);
}

void TUpdateForm::CreateControls()
{
    // There are five step rows, 28 px apart: row i has its image at y 15 + 28i and its label at 16
    // + 28i, so the last row is at 127 and 128.
    for (int i = 0; i < 5; ++i) {
        Images[i] = new QLabel(this);
        Images[i]->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        Images[i]->setGeometry(8, 15 + 28 * i, 16, 16);
        Labels[i] = new QLabel(this);
        Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        Labels[i]->setGeometry(32, 16 + 28 * i, kButtonLeft - 32 - 4, 16);
    }
    Image6 = new QLabel(this);
    Image6->setObjectName("Image6");
    Image6->setPixmap(platform::Resources::Icon("trayico").pixmap(48, 48));
    Image6->setGeometry(kButtonLeft + 31, 80, 48, 48);

    Label6 = new QLabel(this);
    Label6->setObjectName("Label6");
    Label6->setAlignment(Qt::AlignCenter);
    Label6->setGeometry(0, 158, kClientWidth, 18);
    widgets::LookLikeLink(Label6);
    // The filter lets eventFilter turn a click on the link into Label6Click and send the label's
    // key presses to FormKeyDown.
    Label6->installEventFilter(this);
    Label6->hide();

    // In the link's place, which a failed request never shows.
    Label7 = new QLabel(this);
    Label7->setObjectName("Label7");
    Label7->setWordWrap(true);
    Label7->setTextFormat(Qt::PlainText);
    Label7->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7->setGeometry(8, 152, kClientWidth - 16, 36);
    QPalette red = Label7->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label7->setPalette(red);
    Label7->hide();

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setGeometry(8, 200, kClientWidth - 16, 113);
    // With the filter, keys typed in the text box reach FormKeyDown first, so Escape and the
    // raw-view chord still work there.
    Memo1->installEventFilter(this);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(8, 176, kClientWidth - 16, 10);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    // Above the text box, which lies below them until the raw view opens.
    StatusBar2 = new widgets::StatusBar(this, 2);
    StatusBar2->setObjectName("StatusBar2");
    StatusBar2->SetPanelWidth(0, 285);
    StatusBar1 = new widgets::StatusBar(this, 2);
    StatusBar1->setObjectName("StatusBar1");
    // The first panel widens with DpiStep: 215 at step 0 and 275 at step 2.
    StatusBar1->SetPanelWidth(0, m_main.State().DpiStep * 30 + 215);
    for (int i = 0; i < 2; ++i)
        StatusBar2->SetPanelAlignment(i, Qt::AlignHCenter);

    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button1->setGeometry(kButtonLeft, kRetryTop, 110, 25);
    Button1->hide();
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(kButtonLeft, kCancelTop, 110, 25);
    Button2->hide();
    for (QPushButton* button : {Button1, Button2})
        button->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TUpdateForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TUpdateForm::Button2Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The first two steps tick every 500 ms; AnswerCheck switches to 1000 ms for the rest of the
    // dialog's life, retries included.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this,
            [this] { dialogs::Guarded([this] { Timer1Timer(); }); });
}

void TUpdateForm::FormCreate()
{
    const bool mail = m_main.State().MailUpdateMode;
    Button1->setText(Text(244));
    Button2->setText(Text(245));
    for (int i = 0; i < 5; ++i)
        Labels[i]->setText(Text(246 + i));
    Label6->setText(Text(251));
    // In mail mode the last two step labels are hidden, and a smaller height and a different title
    // are used.
    if (mail) {
        Labels[3]->hide();
        Labels[4]->hide();
    }
    SetClientHeight(mail ? kMailHeight : kNormalHeight);
    setWindowTitle(Text(mail ? 252 : 210));
}

void TUpdateForm::SetClientHeight(int windowHeight)
{
    // The height is DpiStep * 50 + windowHeight - kFrameHeight, with a fixed width, so the user
    // cannot resize the dialog; only SetClientHeight changes it.
    setFixedSize(kClientWidth, m_main.State().DpiStep * 50 + windowHeight - kFrameHeight);
}

void TUpdateForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int bar = widgets::StatusBar::kHeight;
    // The bars are recomputed on every resize because SetClientHeight changes the height.
    // StatusBar2 sits one bar height above StatusBar1.
    StatusBar1->setGeometry(0, height() - bar, width(), bar);
    StatusBar2->setGeometry(0, height() - 2 * bar, width(), bar);
}

void TUpdateForm::SetStepImage(int step, const char* bitmap)
{
    QLabel* image = Images[step];
    image->clear();
    // A null bitmap leaves the row blank; Button1Click uses this to clear every row.
    if (bitmap)
        image->setPixmap(platform::Resources::Bitmap(bitmap));
}

void TUpdateForm::SetStepBold(int step, bool bold)
{
    QFont font = Labels[step]->font();
    font.setBold(bold);
    Labels[step]->setFont(font);
}

void TUpdateForm::ShowRetryAndCancel()
{
    Button2->setText(Text(245));
    Button2->move(kButtonLeft, kCancelTop);
    Button1->show();
    Button2->show();
}

void TUpdateForm::ShowReason(const QString& reason)
{
    Label6->hide();
    Label7->setText(reason);
    Label7->show();
}

void TUpdateForm::ShowCloseButton()
{
    Button2->setText(Text(211));
    Button2->move(kButtonLeft, kRetryTop);
    Button2->show();
}

bool TUpdateForm::Breathe()
{
    // Queued clicks or keys may close the dialog here, and done then sets m_closed. Callers return
    // as soon as this is true.
    widgets::ProcessPendingInput();
    return m_closed;
}

void TUpdateForm::Timer1Timer()
{
    // The window takes input while a step downloads or applies; no second tick runs inside.
    if (m_running)
        return;
    // The scope guard clears m_running however the step ends.
    m_running = true;
    const auto idle = qScopeGuard([this] { m_running = false; });
    // The timer is stopped so that each step decides whether to start it again. A step that does
    // not restart it leaves the dialog waiting for a button.
    Timer1->stop();
    m_main.SetProgramDirectory();
    try {
        switch (UpdateStep) {
        case 0:
            StatusRequest();
            break;
        case 1:
            AnswerCheck();
            break;
        case 2:
            AnswerEvaluation();
            break;
        case 3:
            DownloadAndApply();
            break;
        // Any UpdateStep of 4 or more completes the run.
        default:
            Completion();
            break;
        }
    } catch (const std::exception& error) {
        // A number that is none (proxy port, the answer's newest file, the data version) or
        // a failing ratings copy: the step fails and the user may try again.
        StepFailed(QString::fromUtf8(error.what()));
    }
    // The text box shows the last file; it is seen only in the raw view, which opens between
    // ticks, so it takes the text once per tick instead of once per file.
    if (!m_fileText.isNull()) {
        Memo1->setPlainText(m_fileText);
        // Resetting to a null string keeps the next tick from setting the same text again.
        m_fileText = QString();
    }
}

void TUpdateForm::StepFailed(const QString& why)
{
    Timer1->stop();
    // UpdateStep may exceed 4, but there are only five rows, so such a failure marks the last one.
    SetStepImage(std::min(UpdateStep, 4), "upd_err");
    StatusBar1->SetPanelText(1, Text(1));
    StatusBar1->SetPanelText(0, why);
    ShowRetryAndCancel();
}

void TUpdateForm::StatusRequest()
{
    const services::MainWindowState& s = m_main.State();
    // With DbVersion "0" no request is sent; the dialog shows Text(224) and offers only Close.
    if (s.DbVersion == QLatin1String("0")) {
        StatusBar1->SetPanelText(1, Text(1));
        StatusBar1->SetPanelText(0, Text(224));
        ShowCloseButton();
        return;
    }
    // The proxy is applied each time step 0 runs, so options changed before a retry take effect.
    m_main.ApplyProxySettings(IdHTTP1);
    SetStepBold(0, true);
    SetStepImage(0, "upd_cur");
    Memo1->clear();
    // This is reset on every run, so a retry after an answer that was not understood starts clean.
    AnswerNotUnderstood = false;
    const QUrl request =
        core::UpdateStatusUrl(s.UseAltUpdateURL ? s.AltUpdateURL25 : s.UpdateURL25, s.DbVersion,
                              s.DbDate, s.ProgramVersion, s.MailUpdateMode);
    if (Breathe())
        return;
    // The status answer has its own size cap; the file downloads use kMaxUpdateFileBytes.
    IdHTTP1.SetMaxBodyBytes(core::kMaxStatusAnswerBytes);
    const platform::HttpResponse response = IdHTTP1.Get(request);
    // m_closed is tested directly because done cancels the request; no answer should be processed
    // after a close.
    if (m_closed)
        return;
    if (!Answered(response)) {
        SetStepImage(0, "upd_err");
        StatusBar1->SetPanelText(0, platform::FailureText(response));
        StatusBar1->SetPanelText(1, Text(1));
        ShowReason(platform::FailureText(response));
        ShowRetryAndCancel();
        return;
    }
    // The answer is kept in m_answer for AnswerCheck and AnswerEvaluation on the following ticks.
    m_answer = core::UpdateStatusAnswer(response.body);
    Memo1->setPlainText(m_answer.Text());
    if (Breathe())
        return;
    UpdateStep = 1;
    FilesBaseUrl = m_answer.FilesBaseUrl();
    SetStepImage(0, "upd_end");
    Timer1->start();
}

void TUpdateForm::AnswerCheck()
{
    SetStepBold(0, false);
    SetStepBold(1, true);
    SetStepImage(1, "upd_cur");
    // Depricated and Later show a message and close the dialog. done sets m_closed, so the timer
    // is not restarted below.
    switch (m_answer.Status()) {
    case core::UpdateStatus::Depricated:
        dialogs::ShowError(this, Text(226), Text(1));
        close();
        break;
    case core::UpdateStatus::Later:
        dialogs::ShowWarning(this, Text(227), Text(1));
        close();
        break;
    default:
        break;
    }
    Timer1->setInterval(1000);
    UpdateStep = 2;
    if (!m_closed)
        Timer1->start();
}

void TUpdateForm::AnswerEvaluation()
{
    SetStepBold(1, false);
    SetStepBold(2, true);
    SetStepImage(1, "upd_end");
    SetStepImage(2, "upd_cur");
    // White is the only status that goes on to count files. NoUpdate and Mailed end with Close,
    // and any other status goes to step 3 with AnswerNotUnderstood set, where DownloadAndApply
    // fails it and offers Retry.
    switch (m_answer.Status()) {
    case core::UpdateStatus::NoUpdate:
        SetStepBold(2, false);
        SetStepImage(2, "upd_end");
        StatusBar1->SetPanelText(0, Text(217));
        StatusBar1->SetPanelText(1, Text(230) + QStringLiteral(" 0"));
        ShowCloseButton();
        return;
    case core::UpdateStatus::Mailed:
        SetStepBold(2, false);
        SetStepImage(2, "upd_end");
        StatusBar1->SetPanelText(0, Text(231));
        ShowCloseButton();
        return;
    case core::UpdateStatus::White:
        break;
    default:
        AnswerNotUnderstood = true;
        UpdateStep = 3;
        Timer1->start();
        return;
    }

    StatusBar2->SetPanelText(0, QStringLiteral("Last: ") + m_answer.Line(6));
    StatusBar2->SetPanelText(1, m_answer.Line(7));
    // The link appears when the newest program version differs in any way, not only when it is
    // higher.
    if (m_answer.NewestProgramVersion() != m_main.State().ProgramVersion)
        Label6->show();
    // The count is computed in 64 bits: NewestFile 1250 and DbVersion "1200" give 50 files. A
    // DbVersion that is no number throws, and Timer1Timer reports the exception.
    const qint64 pending =
        qint64(m_answer.NewestFile()) - platform::StrToInt(m_main.State().DbVersion);
    if (pending > core::kMaxPendingFiles) {
        // A broken or hostile answer; applying its files would take the user hours.
        SetStepImage(2, "upd_err");
        StatusBar1->SetPanelText(1, Text(1));
        const QString offered = Text(256) + ' ' + QString::number(pending);
        StatusBar1->SetPanelText(0, offered);
        ShowReason(offered);
        dialogs::ShowError(
            this, offered + '\n' + Text(257) + ' ' + QString::number(core::kMaxPendingFiles),
            Text(1));
        ShowRetryAndCancel();
        return;
    }
    // Past the cap check, pending can still be zero or negative; the clamp keeps a large negative
    // value inside int, and such a count ends as up to date below.
    PendingCount = int(std::clamp<qint64>(pending, INT_MIN, INT_MAX));
    StatusBar1->SetPanelText(1, Text(230) + ' ' + QString::number(PendingCount));
    if (PendingCount >= 1) {
        UpdateStep = 3;
        Timer1->start();
        return;
    }
    SetStepImage(2, "upd_end");
    StatusBar1->SetPanelText(0, Text(217));
    ShowCloseButton();
}

void TUpdateForm::DownloadAndApply()
{
    SetStepBold(2, false);
    SetStepBold(3, true);
    SetStepImage(2, "upd_end");
    SetStepImage(3, "upd_cur");
    // The progress bar is shown only when more than one file is due.
    if (PendingCount > 1) {
        ProgressBar1->setMaximum(PendingCount);
        ProgressBar1->show();
    }
    // When the answer was not understood, or no positive count was reached, this step fails with
    // Retry.
    if (PendingCount < 1 || AnswerNotUnderstood) {
        SetStepImage(3, "upd_err");
        ShowRetryAndCancel();
        return;
    }
    // The files follow the version the run started from; the one read back after each file
    // is what the next run asks from.
    const int first = platform::StrToInt(m_main.State().DbVersion);
    for (int i = 0; i < PendingCount; ++i) {
        if (Breathe())
            return;
        // The previous file left the apply row bold and marked as current; both rows are reset for
        // the new file.
        SetStepBold(4, false);
        SetStepBold(3, true);
        SetStepImage(3, "upd_cur");
        SetStepImage(4, nullptr);
        StatusBar1->SetPanelText(1, QStringLiteral("%1 %2 %3 %4.")
                                        .arg(Text(233))
                                        .arg(i + 1)
                                        .arg(Text(199))
                                        .arg(PendingCount));
        // On false the loop stops; ApplyFile has already shown the failure, or the dialog was
        // closed.
        if (!ApplyFile(first + i + 1))
            return;
        ProgressBar1->setValue(i + 1);
    }
    // Completion runs on the next tick.
    UpdateStep = 4;
    Timer1->start();
}

bool TUpdateForm::ApplyFile(int number)
{
    const QString name = core::UpdateFileName(number);
    StatusBar1->SetPanelText(0, Text(234) + ' ' + name + QStringLiteral("..."));
    // step names the row that a failure marks: 3 while downloading and 4 once applying starts.
    int step = 3;
    try {
        if (Breathe())
            return false;
        const QUrl address = core::UpdateFileUrl(FilesBaseUrl, number);
        // An empty address is reported like a failed download, so the download row is marked.
        if (address.isEmpty())
            throw DownloadFailed(QStringLiteral("The files' address is no web address."), false);
        IdHTTP1.SetMaxBodyBytes(core::kMaxUpdateFileBytes);
        const platform::HttpResponse response = IdHTTP1.Get(address);
        if (!Answered(response))
            throw DownloadFailed(platform::FailureText(response), response.cancelled);
        const QString text = core::DecodeUpdateText(response.body);
        // The text is kept before applying, so the text box shows the failing file at the end of
        // the tick.
        m_fileText = text;
        // Closed while the file came: it is not applied.
        if (Breathe())
            return false;
        StatusBar1->SetPanelText(0, Text(235) + ' ' + name + QStringLiteral("..."));
        SetStepBold(3, false);
        SetStepBold(4, true);
        SetStepImage(3, "upd_end");
        SetStepImage(4, "upd_cur");
        step = 4;
        if (Breathe())
            return false;
        core::UpdateLimits limits;
        limits.statementBudgetMs = StatementBudgetMs;
        // The apply can stop between statements when the dialog closes; it then throws
        // UpdateCancelled, which returns false without a message.
        limits.stopRequested = [this] { return Breathe(); };
        core::ApplyUpdateFile(ADOConnection1, number, core::SplitUpdateLines(text), limits);
    } catch (const core::UpdateCancelled&) {
        return false;
    } catch (const DownloadFailed& error) {
        // A cancellation caused by closing the dialog shows no error.
        if (!error.Cancelled() && !m_closed)
            FileFailed(step, name, -1, QString(), QString::fromStdString(error.what()));
        return false;
    } catch (const core::UpdateLineError& error) {
        FileFailed(step, name, error.Line(), error.Text(), QString::fromUtf8(error.what()));
        return false;
    } catch (const std::exception& error) {
        FileFailed(step, name, -1, QString(), QString::fromUtf8(error.what()));
        return false;
    }
    // The version is read back after each file, so the state follows every applied file even if a
    // later one fails.
    ReadBackVersion();
    return true;
}

void TUpdateForm::FileFailed(int step, const QString& name, int line, const QString& text,
                             const QString& reason)
{
    SetStepBold(step, false);
    SetStepImage(step, "upd_err");
    ProgressBar1->hide();
    QString message = Text(236) + Text(237) + ' ' + name + '\n';
    // A line number of 0 or more comes only from UpdateLineError; the message then adds the line
    // and its text.
    if (line >= 0)
        message += Text(238) + ' ' + QString::number(line) + '\n' + Text(239) + ' ' +
                   core::LineForMessage(text) + '\n';
    message += Text(253) + ' ' + reason;
    dialogs::ShowError(this, message, Text(1));
    ShowCloseButton();
    StatusBar1->SetPanelText(1, Text(1));
    StatusBar1->SetPanelText(0, Text(240));
    // The state keeps the version that the files applied before the failure reached.
    ReadBackVersion();
}

void TUpdateForm::Completion()
{
    m_main.ApplyNewRatings();
    SetStepBold(4, false);
    SetStepImage(4, "upd_end");
    ReadBackVersion();
    StatusBar1->SetPanelText(0, Text(221));
    StatusBar1->SetPanelText(1, Text(241) + ' ' + m_main.State().DbVersion);
    ProgressBar1->hide();
    ShowCloseButton();
}

void TUpdateForm::ReadBackVersion()
{
    const core::DatabaseVersion version = core::ReadDatabaseVersion(ADOConnection1);
    shell::ShellState::SetDatabaseVersion(m_main, version.version, version.date);
}

void TUpdateForm::Button1Click()
{
    // A click while a tick is inside a step is ignored, so the run cannot restart under itself.
    if (m_running)
        return;
    for (int step = 0; step < 5; ++step) {
        SetStepImage(step, nullptr);
        SetStepBold(step, false);
    }
    // A retry starts again from the status request and fetches a fresh answer.
    UpdateStep = 0;
    Label7->hide();
    Timer1->start();
    Button1->hide();
    Button2->hide();
}

void TUpdateForm::Button2Click()
{
    close();
}

void TUpdateForm::Label6Click()
{
    QString site = m_main.State().HomePageUrl;
    // Trailing slashes are removed so the page name is joined with exactly one slash.
    while (site.endsWith('/'))
        site.chop(1);
    m_main.OpenUrl(site + (m_main.State().LanguageLetter == QLatin1String("r")
                               ? QStringLiteral("/download_ru.html")
                               : QStringLiteral("/download.html")));
}

bool TUpdateForm::FormKeyDown(QKeyEvent* event)
{
    const Qt::Key place = widgets::UsLayoutKey(*event);
    // A key that UsLayoutKey recognises takes precedence; when it returns Qt::Key_unknown, the
    // event's own key is used.
    const int key = place != Qt::Key_unknown ? place : event->key();
    constexpr auto chord = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // All three of Ctrl, Alt and Shift must be held; other modifiers may be held as well.
    const bool held = (event->modifiers() & chord) == chord;
    bool used = false;
    if (key == Qt::Key_Escape) {
        close();
        used = true;
    } else if (key == Qt::Key_F1) {
        Help::ShowTopic(QStringLiteral("work13") + m_main.State().LanguageLetter, this);
        used = true;
    } else if (held && key == Qt::Key_B && RawViewArmed) {
        SetClientHeight(kRawViewHeight);
        used = true;
    }
    // The raw view takes two presses: the chord with K arms it, and the very next key must be the
    // chord with B. Any other key disarms it, because this flag is reassigned on every call. The K
    // press is consumed too.
    RawViewArmed = held && key == Qt::Key_K;
    return used || RawViewArmed;
}

void TUpdateForm::keyPressEvent(QKeyEvent* event)
{
    if (!FormKeyDown(event))
        QDialog::keyPressEvent(event);
}

bool TUpdateForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees the keys of its controls first.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent*>(event)))
        return true;
    // Only the release on the link opens the site; the press goes on to the default handling.
    if (watched == Label6 && event->type() == QEvent::MouseButtonRelease) {
        Label6Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TUpdateForm::done(int result)
{
    // m_closed is set first, so code waiting in Breathe or just after a Get sees the close; Cancel
    // then ends a running download.
    m_closed = true;
    Timer1->stop();
    IdHTTP1.Cancel();
    QDialog::done(result);
}
