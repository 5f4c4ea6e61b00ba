/*
 * Checks the answer given when Qt has no network information backend; where there is one the test
 * is skipped, since the answer would then depend on the machine's real network.
 */
#include "ports/QtReachability.h"

#include <QtNetwork/QNetworkInformation>
#include <gtest/gtest.h>

namespace talemoot::app {

TEST(QtReachability, WithoutANetworkBackendTheInternetCountsAsReachable) {
    const QtReachability reachability;
    if (QNetworkInformation::instance()) {
        GTEST_SKIP() << "this machine has a network backend: "
                     << QNetworkInformation::instance()->backendName().toStdString();
    }
    EXPECT_TRUE(reachability.InternetReachable());
}

} // namespace talemoot::app
