#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

// Qt's network and keyring classes want an application object. The main thread runs its event
// loop only while a test server starts, never while a port works: the ports must not need it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
