#include "platform/CurlLibrary.h"
#include "platform/SecretStore.h"
#include "support/GlobalStateGuard.h"
#ifdef TORVALE_TESTS_UI
#include "widgets/Dialogs.h"
#endif

#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a QApplication: widgets, pixmaps and fonts need one.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    const platform::CurlLibrary curl;
    QApplication app(argc, argv);
    // Tests never reach the desktop's keyring; those that need one put a keyring in memory.
    platform::SecretStore::SetKeyringForTesting(nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    // Each test program passes run whole, in any order: no test leaves its state behind.
    auto* guard = new testsupport::GlobalStateGuard;
#ifdef TORVALE_TESTS_UI
    guard->Watch("queued dialog answers",
                 [] { return QString::number(dialogs::PendingAnswers()); });
#endif
    ::testing::UnitTest::GetInstance()->listeners().Append(guard);
    return RUN_ALL_TESTS();
}
