/*
 * Fires the application's aboutToQuit signal twice by name, once while the lifecycle port lives
 * and once after its scope ends, and expects the listener's count to reach 1 and stay there.
 */
#include "ports/QtAppLifecycle.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <gtest/gtest.h>

namespace talemoot::app {
namespace {

TEST(QtAppLifecycleTest, TheApplicationAboutToQuitTellsTheModelAndAGonePortHearsNothing) {
    int quits = 0;
    {
        QtAppLifecycle lifecycle;
        lifecycle.quitting.Add([&] { ++quits; });
        ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        EXPECT_EQ(quits, 1);
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace talemoot::app
