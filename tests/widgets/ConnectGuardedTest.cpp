#include "widgets/Dialogs.h"
#include "widgets/PickerParts.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Receiver : QObject
{
    QStringList taken;
    void Take(const QString& text)
    {
        if (text == QLatin1String("fail"))
            throw std::runtime_error("The list cannot be read.");
        taken << text;
    }
};

} // namespace

// The handler gets the signal's argument, and its failure is shown in an error box instead of
// escaping into the event loop.
TEST(ConnectGuarded, PassesTheArgumentAndShowsAFailure)
{
    dialogs::ResetForTesting();
    QLineEdit edit;
    Receiver receiver;
    widgets::ConnectGuarded(&edit, &QLineEdit::textChanged, &receiver, &Receiver::Take);

    edit.setText(QStringLiteral("Ann"));
    EXPECT_EQ(receiver.taken, QStringList{QStringLiteral("Ann")});

    dialogs::AnswerNext(dialogs::Answer::Ok);
    EXPECT_NO_THROW(edit.setText(QStringLiteral("fail")));
    EXPECT_EQ(dialogs::LastShown().text, QStringLiteral("The list cannot be read."));
    EXPECT_EQ(receiver.taken, QStringList{QStringLiteral("Ann")});
    dialogs::ResetForTesting();
}
