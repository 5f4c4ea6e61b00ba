#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

// Qt's network and keyring classes want an application object. Its event loop never runs:
// the ports must work without one on the main thread.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
