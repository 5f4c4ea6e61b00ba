#include <QGuiApplication>
#include <gtest/gtest.h>

// Qt Quick needs its application object before any window; the tests run inside it.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
