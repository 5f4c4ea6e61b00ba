/*
 * Follows the tutorial list from the request sent on opening, through a scripted server answer, to
 * the rows on screen and the addresses handed to the URL opener. The fixture's constructor already
 * leaves that first request waiting, so each test starts by answering it, with a document or with
 * an error.
 */
#include "screens/lobby/TutorialsView.h"

#include "support/LobbyScene.h"
#include "support/PhoneCanvas.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* content = "Canvas/TutorialsView/Panel/Body/Viewport/Content/";

// Two sections with three tutorials between them; one title carries markup and one address is a
// file instead of a web page.
const std::string document = R"({"sections":[
    {"title":"Basics","tutorials":[
        {"title":"Moving <b>around</b>","description":"Walk and run","url":"https://example.com/move"},
        {"title":"Local file","description":"","url":"file:///etc/passwd"}]},
    {"title":"Spells","tutorials":[
        {"title":"Casting","description":"Slots and rituals","url":"http://example.com/cast"}]}]})";

// The list on a phone over the lobby, the product's site set; it loads when first opened.
class TutorialsViewTest : public ::testing::Test, protected testing::PhoneCanvas {
protected:
    TutorialsViewTest() {
        lobby.Start();
        // The site address has to be set before Show, because the list's request is built from it.
        EXPECT_TRUE(lobby.api->SetProductSiteUrl("https://site.example/"));
        view.AttachView(canvas);
        view.Show();
        lobby.Frames();
        canvas.Update();
    }
    std::string Text(const std::string& path) { return LabelText(content + path); }
    bool Shown(const std::string& path) { return Visible(content + path); }

    testing::LobbyScene lobby;
    TutorialsView& view = lobby.env.scene.Create<TutorialsView>(lobby.urls);
};

TEST_F(TutorialsViewTest, TheSectionsShowInOrderAndARowOpensOnlyAWebAddress) {
    ASSERT_EQ(lobby.ports.http.Requests().back().url, "https://site.example/tutorials.json");
    EXPECT_EQ(Text("Status"), "Loading...");
    lobby.Answer(200, document);
    canvas.Update();
    EXPECT_FALSE(Shown("Status"));
    EXPECT_FALSE(Shown("Load"));
    EXPECT_EQ(Text("Sections/Section/Title"), "Basics");
    // The label keeps the title as received, tags included.
    EXPECT_EQ(Text("Sections/Section/Tutorials/Tutorial/Title"), "Moving <b>around</b>");
    EXPECT_EQ(Text("Sections/Section/Tutorials/Tutorial/Description"), "Walk and run");
    // The #2 suffix picks the second sibling of the same name.
    EXPECT_EQ(Text("Sections/Section#2/Title"), "Spells");

    ASSERT_TRUE(canvas.Click(std::string(content) + "Sections/Section/Tutorials/Tutorial/Open"));
    // This click lands like the others, but the file address is not opened; it leaves one report
    // instead, so only two addresses arrive below.
    ASSERT_TRUE(canvas.Click(std::string(content) + "Sections/Section/Tutorials/Tutorial#2/Open"));
    ASSERT_TRUE(canvas.Click(std::string(content) + "Sections/Section#2/Tutorials/Tutorial/Open"));
    EXPECT_EQ(lobby.urls.opened,
              (std::vector<std::string>{"https://example.com/move", "http://example.com/cast"}));
    EXPECT_EQ(lobby.env.Reports().size(), 1U) << "the file address";
}

TEST_F(TutorialsViewTest, AnErrorOffersToLoadAgainWhichStartsAfresh) {
    lobby.Answer(503, "down");
    canvas.Update();
    EXPECT_EQ(Text("Status"), "Error: down");
    ASSERT_TRUE(Shown("Load"));
    ASSERT_TRUE(canvas.Click(std::string(content) + "Load"));
    canvas.Update();
    EXPECT_EQ(Text("Status"), "Loading...");
    EXPECT_FALSE(Shown("Load"));
    lobby.Answer(200, document);
    canvas.Update();
    EXPECT_EQ(view.sectionViews.size(), 2U);
    // A reload replaces the sections rather than adding to them.
    view.Load();
    lobby.Answer(200, document);
    EXPECT_EQ(view.sectionViews.size(), 2U);
    // Counts the widgets as well as the view records: sections left over from the first load would
    // make this 4.
    EXPECT_EQ(view.sections->Children().size(), 2U);
}

} // namespace
} // namespace talemoot
