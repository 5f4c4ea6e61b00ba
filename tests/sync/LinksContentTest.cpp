/*
 * Checks that the addresses in links.json are read, that problems are collected as text instead of
 * stopping the load, and that ApplyTo passes the product and maker sites to the API. One test uses
 * the file in the content folder, the other feeds in broken texts and expects the API's earlier
 * product address to survive.
 */
#include "sync/LinksContent.h"

#include "platform/ContentFolder.h"
#include "support/OpenGame.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The other addresses, all good, after the product site's entry.
std::string WithProductSite(const std::string& entry) {
    // The entry brings its own trailing comma, so an empty entry still gives valid JSON that
    // merely lacks the product site.
    return "{" + entry + R"("makerSite": "https://m.example/", "forum": "https://f.example/",
        "chatInvite": "https://c.example/", "backlog": "https://b.example/"})";
}

TEST(LinksContentTest, TheBuildsSitesReachTheApiAndItsPagesAreWebAddresses) {
    testing::TestEnvironment env;
    testing::OpenGame open(env.scene);
    const LinksContent links = LinksContent::Load(platform::ContentFolder() / "links.json");
    EXPECT_EQ(links.problems, Strings{});
    links.ApplyTo(open.api);
    EXPECT_EQ(open.api.ProductSiteUrl(), "https://talemoot.example/");
    EXPECT_EQ(open.api.MakerSiteUrl(), "https://makers.talemoot.example/");
    // These three are not handed to the API here, so their scheme is checked directly.
    for (const std::string& page : {links.forum, links.chatInvite, links.backlog}) {
        EXPECT_TRUE(page.starts_with("https://")) << page;
    }
}

TEST(LinksContentTest, AMissingOrBadAddressIsReportedAndLeavesTheApisOwn) {
    struct Case {
        std::string text;
        Strings problems;
    };
    // A text that is no JSON object gives one problem for the whole file, while an object gives
    // one for each address it lacks, in a fixed order.
    const Case cases[] = {
        {"[", {"links.json: not a JSON object"}},
        {WithProductSite(R"("productSite": 7,)"), {"links.json: no \"productSite\" text"}},
        {WithProductSite(""), {"links.json: no \"productSite\" text"}},
        {"{}",
         {"links.json: no \"productSite\" text", "links.json: no \"makerSite\" text",
          "links.json: no \"forum\" text", "links.json: no \"chatInvite\" text",
          "links.json: no \"backlog\" text"}},
        // Read, but refused by the API: no plain http to another machine.
        {WithProductSite(R"("productSite": "http://talemoot.example/",)"), {}},
    };
    for (const Case& c : cases) {
        testing::TestEnvironment env;
        testing::OpenGame open(env.scene);
        // A known address set beforehand shows whether ApplyTo overwrote it; without it an
        // unchanged value could not be told from a default.
        ASSERT_TRUE(open.api.SetProductSiteUrl("https://before.example/"));
        const LinksContent links = LinksContent::Read(c.text);
        EXPECT_EQ(links.problems, c.problems) << c.text;
        links.ApplyTo(open.api);
        EXPECT_EQ(open.api.ProductSiteUrl(), "https://before.example/") << c.text;
    }
    // An unreadable file is reported in problems too, with its path.
    EXPECT_EQ(LinksContent::Load("/nonexistent/links.json").problems,
              Strings{"links.json: cannot read /nonexistent/links.json"});
}

} // namespace
} // namespace talemoot
