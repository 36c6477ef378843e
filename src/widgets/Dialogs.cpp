/*
 * Shows message boxes, modal dialogs, folder choices and colour choices, or answers them from a
 * queue instead. Each call first goes to TakeReply, which records the box in the single static
 * Hook and takes the oldest queued reply; CheckedAnswer then makes sure the reply fits that kind
 * of box, and only without a reply is the real box or dialog run. The AnswerNext functions fill
 * the queue, and the rest read or reset the record.
 */
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <optional>

namespace dialogs {

namespace {

struct Reply
{
    // Each AnswerNext function sets at most one of act, folder and colour.
    Answer answer = Answer::Ok;
    std::function<void(QDialog&)> act;
    std::optional<QString> folder;
    std::optional<QColor> colour;
};

struct Hook
{
    QList<Reply> queue;
    Shown last;
    int count = 0;
    // Unset until SetHeadless: the platform name decides.
    std::optional<bool> headless;
};

Hook& TheHook()
{
    static Hook hook;
    return hook;
}

bool Headless()
{
    const Hook& hook = TheHook();
    if (hook.headless)
        return *hook.headless;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

QString Describe(Kind kind, const QString& text, const QString& caption)
{
    // In the order of Kind's values, as the index is int(kind).
    static const char* const names[] = {"error box",         "warning box", "yes/no box",
                                        "yes/no/cancel box", "dialog",      "folder choice",
                                        "colour dialog"};
    // AskYesNo with caption Quit and text Save? reads: yes/no box "Quit": Save?
    return QStringLiteral("%1 \"%2\": %3").arg(names[int(kind)], caption, text);
}

// Records the box and returns the queued reply; without one, headless runs fail here.
std::optional<Reply> TakeReply(Kind kind, const QString& text, const QString& caption)
{
    Hook& hook = TheHook();
    // Recorded before the queue is looked at, so a box that throws still counts and shows in
    // LastShown.
    hook.last = {kind, text, caption};
    ++hook.count;
    if (hook.queue.isEmpty()) {
        if (Headless())
            throw UnexpectedDialog(("Unanswered " + Describe(kind, text, caption)).toStdString());
        return std::nullopt;
    }
    // Replies are used in the order they were queued.
    return hook.queue.takeFirst();
}

Answer CheckedAnswer(const Reply& reply, Kind kind, const QString& text, const QString& caption,
                     std::initializer_list<Answer> allowed)
{
    // A reply fits only as a plain answer from the allowed set: a queued folder reaching AskYesNo
    // throws, and so does Cancel, since that box allows only Yes and No.
    if (!reply.act && !reply.folder && !reply.colour &&
        std::find(allowed.begin(), allowed.end(), reply.answer) != allowed.end())
        return reply.answer;
    throw UnexpectedDialog(
        ("Queued answer does not fit the " + Describe(kind, text, caption)).toStdString());
}

QMessageBox::StandardButton RunBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                   const QString& caption, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton escape)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    // Esc, or closing the box, returns this button.
    box.setEscapeButton(escape);
    return QMessageBox::StandardButton(box.exec());
}

void ShowNotice(QWidget* parent, Kind kind, const QString& text, const QString& caption)
{
    if (const auto reply = TakeReply(kind, text, caption)) {
        // The answer is only checked: a notice has nothing to return.
        CheckedAnswer(*reply, kind, text, caption, {Answer::Ok});
        return;
    }
    RunBox(parent, kind == Kind::Error ? QMessageBox::Critical : QMessageBox::Warning, text,
           caption, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace

void ShowError(QWidget* parent, const QString& text, const QString& caption)
{
    ShowNotice(parent, Kind::Error, text, caption);
}

void ShowWarning(QWidget* parent, const QString& text, const QString& caption)
{
    ShowNotice(parent, Kind::Warning, text, caption);
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    if (const auto reply = TakeReply(Kind::YesNo, text, caption))
        return CheckedAnswer(*reply, Kind::YesNo, text, caption, {Answer::Yes, Answer::No}) ==
               Answer::Yes;
    return RunBox(parent, QMessageBox::Question, text, caption, QMessageBox::Yes | QMessageBox::No,
                  QMessageBox::No) == QMessageBox::Yes;
}

Answer AskYesNoCancel(QWidget* parent, const QString& text, const QString& caption)
{
    if (const auto reply = TakeReply(Kind::YesNoCancel, text, caption))
        return CheckedAnswer(*reply, Kind::YesNoCancel, text, caption,
                             {Answer::Yes, Answer::No, Answer::Cancel});
    switch (RunBox(parent, QMessageBox::Question, text, caption,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

int Exec(QDialog* dialog)
{
    const auto reply = TakeReply(Kind::Dialog, QString(), dialog->windowTitle());
    if (!reply)
        return dialog->exec();
    // A folder reply fails here; any other reply is acted on, a colour one as a plain Ok.
    if (reply->folder)
        throw UnexpectedDialog(("Queued answer does not fit the " +
                                Describe(Kind::Dialog, QString(), dialog->windowTitle()))
                                   .toStdString());
    // act or accept may delete the dialog; the guard then turns null and Rejected is returned.
    QPointer<QDialog> guard(dialog);
    // Shown, not run modally, so act can work its controls and the call still returns.
    dialog->show();
    if (reply->act)
        reply->act(*dialog);
    else if (reply->answer == Answer::Ok || reply->answer == Answer::Yes)
        dialog->accept();
    else
        dialog->reject();
    if (!guard)
        return QDialog::Rejected;
    // An act that leaves the dialog open, for instance one that only fills fields, ends in
    // Rejected.
    if (dialog->isVisible())
        dialog->reject();
    return dialog->result();
}

QString ChooseFolder(QWidget* parent, const QString& title)
{
    if (const auto reply = TakeReply(Kind::Folder, QString(), title)) {
        if (!reply->folder)
            throw UnexpectedDialog(
                ("Queued answer does not fit the " + Describe(Kind::Folder, QString(), title))
                    .toStdString());
        return *reply->folder;
    }
    return QFileDialog::getExistingDirectory(parent, title, QString(), QFileDialog::ShowDirsOnly);
}

std::optional<QColor> ChooseColour(QWidget* parent, const QColor& initial)
{
    // A colour reply is returned as it is; otherwise only Cancel fits.
    if (const auto reply = TakeReply(Kind::Colour, QString(), QString())) {
        if (reply->colour)
            return reply->colour;
        CheckedAnswer(*reply, Kind::Colour, QString(), QString(), {Answer::Cancel});
        return std::nullopt;
    }
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // The colour dialog returns an invalid colour when cancelled.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

void ReportException(const std::exception& error)
{
    ShowError(QApplication::activeWindow(), QString::fromLocal8Bit(error.what()),
              QStringLiteral("Torvale"));
}

void CenterOnScreen(QWidget* window)
{
    // Without any screen the window stays where it is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar, so the whole window is centred.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void AnswerNext(Answer answer)
{
    TheHook().queue.append({answer, {}, {}, {}});
}

void AnswerNextDialog(std::function<void(QDialog&)> act)
{
    // The Cancel answer goes unused by Exec while act is set.
    TheHook().queue.append({Answer::Cancel, std::move(act), {}, {}});
}

void AnswerNextFolder(const QString& folder)
{
    TheHook().queue.append({Answer::Ok, {}, folder, {}});
}

void AnswerNextColour(const QColor& colour)
{
    TheHook().queue.append({Answer::Ok, {}, {}, colour});
}

Shown LastShown()
{
    return TheHook().last;
}
int ShownCount()
{
    return TheHook().count;
}
int PendingAnswers()
{
    return int(TheHook().queue.size());
}
void SetHeadless(bool on)
{
    TheHook().headless = on;
}

void ResetForTesting()
{
    Hook& hook = TheHook();
    hook.queue.clear();
    hook.last = {};
    hook.count = 0;
    // Back to judging headlessness by the platform name.
    hook.headless.reset();
}

} // namespace dialogs
