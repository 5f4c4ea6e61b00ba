/*
 * A table of addresses goes through OpenExternalUrl with an opener that records in memory, so no
 * browser starts. Accepted addresses are compared with the record, and refused ones are counted in
 * the environment's reports.
 */
#include "screens/common/ExternalLink.h"

#include "platform/UrlOpener.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

TEST(ExternalLinkTest, OnlyWebAddressesFromOutsideAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    const std::vector<Case> cases = {
        {"https://store.example/app?id=1", true},
        {"HTTP://example.org", true},
        {"http://192.168.1.4:8080/tutorial", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"app-settings:", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nSet-Cookie: x", false},
        {"//example.org", false},
        {"", false},
    };
    testing::TestEnvironment env;
    platform::MemoryUrlOpener opener;
    std::vector<std::string> expectedOpened;
    for (const Case& c : cases) {
        EXPECT_EQ(OpenExternalUrl(opener, c.url), c.opened) << c.url;
        if (c.opened) {
            expectedOpened.push_back(c.url);
        }
    }
    EXPECT_EQ(opener.opened, expectedOpened);
    const auto reports = env.Reports();
    // Nine of the twelve addresses are refused, each with one report, so the index of a report
    // follows the order of the refused cases: 3 is the intent address.
    ASSERT_EQ(reports.size(), 9U);
    EXPECT_EQ(reports[0], "refused to open an address that is not a web address: javascript:alert(1)");
    // The query and fragment stay out of the report.
    EXPECT_EQ(reports[3], "refused to open an address that is not a web address: intent://scan/");
}

} // namespace
} // namespace talemoot
