#include "platform/SecretStore.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program gets a QApplication: widgets, pixmaps and fonts need one.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Tests never reach the desktop's keyring; those that need one put a keyring in memory.
    platform::SecretStore::SetKeyringForTesting(nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
