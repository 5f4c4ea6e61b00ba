// Preserve Life on a phone and on a desktop: a level 2 Life cleric opens it from the actions list,
// drags the first ally's slider to its end with the mouse, presses Use and confirms the question
// about the hit points left; the GM's device and the player's show the ally healed to its maximum,
// and the dialog shows the goblin's name in red.
#include "AppWindow.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "rules/PlayerCharacter.h"
#include "screens/play/PreserveLifeView.h"
#include "server/TestServer.h"
#include "sync/LogManager.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

// These ids are the ones the records in Open place. A change here needs the same change there, or
// the waits on Find run out.
constexpr const char* clericId = "100000001";
constexpr const char* scoutId = "100000002";
// Paths are joined by plain concatenation, so each prefix carries its trailing slash. The strings
// are built from top to bottom, so view has to stand above rows, which copies it.
const std::string view = "Canvas/PreserveLifeView/Panel/";
const std::string rows = view + "Body/Viewport/Content/Rows/";
const std::string dialog = "Canvas/Dialog/Panel/";

// The pixels of the rectangle that are plainly red.
int RedPixels(const QImage& grab, const QRect& rect) {
    // The edges of a QRect are inclusive: right() is left() + width() - 1, so the loops run with
    // <= and still stay inside. The whole && chain is the condition of the ?:, so a pixel adds 1
    // only when all three limits hold. For example 200,40,40 counts, while white fails on green
    // and blue.
    int red = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = grab.pixelColor(x, y);
            red += pixel.red() > 150 && pixel.green() < 80 && pixel.blue() < 80 ? 1 : 0;
        }
    }
    return red;
}

// Runs one server, two client processes and the app window against each other. Open builds the
// scene and hands the player's part over to the window; the other helpers find rows of the dialog
// and work its slider.
class PreserveLifeFlow : public ::testing::TestWithParam<testing::ScreenSize> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    Entity* Find(const char* id) const { return window.app->scene.FindFirst<ModelManager>()->GetEntity(id); }
    // The player's cleric with two hurt allies beside it and a hurt goblin, all on a small floor.
    void Open() {
        // Both accounts are put in the game first, because the records below need the player's id:
        // it is spliced into the cleric's place record to make the cleric that player's.
        const integration::TwoPlayers ids = integration::BothInOneGame(gm, player, "Chapel");
        gm.Ok("draw 0 0 6 4 stone_floor:0:");
        // The hit points fix the numbers the test expects. Scout lacks 3 (27 of 30), Squire lacks
        // 10 (10 of 20) and the goblin 5 (2 of 7), so filling Scout leaves part of the cleric's 10
        // points over and brings up the question.
        gm.Ok(
            R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"1,1",)j"
            R"j("player_id":")j" +
            ids.playerId +
            R"j("},{"type":"modify","entity_id":"100000001","friendly":"True","wisdom":"16",)j"
            R"j("Cleric":"level:2;Divine Domain:Life Domain;Cantrips:Sacred Flame,Guidance,Light"},)j"
            R"j({"type":"place","model":"adventurer","entity_id":"100000002","position":"2,1","name":"Scout"},)j"
            R"j({"type":"modify","entity_id":"100000002","friendly":"True","hp":"27","hpMax":"30"},)j"
            R"j({"type":"place","model":"adventurer","entity_id":"100000003","position":"1,2","name":"Squire"},)j"
            R"j({"type":"modify","entity_id":"100000003","friendly":"True","hp":"10","hpMax":"20"},)j"
            R"j({"type":"place","model":"goblin","entity_id":"200000001","position":"3,2","name":"Goblin"},)j"
            R"j({"type":"modify","entity_id":"200000001","friendly":"False","hp":"2","hpMax":"7"}])j");
        // The player's process leaves before the window signs in as piet, so from here on the
        // window alone plays that part.
        player.Ok("quit");
        ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
        // Entities arrive after the game has opened. The cleric is ready only once its class
        // levels are set, and the goblin is the last entity the records place, so both are waited
        // for.
        ASSERT_TRUE(window.RunUntil([&] {
            const auto* cleric = dynamic_cast<const PlayerCharacter*>(Find(clericId));
            return cleric != nullptr && !cleric->classLevels.empty() && Find("200000001") != nullptr;
        }));
        window.RunFor(500);
    }
    // The dialog's row showing the name.
    std::string RowNamed(const std::string& name) const {
        // Rows are probed as Row0, Row1 and so on until one shows no name, so a gap in the
        // numbering ends the search. The path returned ends in a slash, ready for a child's name;
        // it is empty when no row matches.
        for (int i = 0; window.Shows(rows + "Row" + std::to_string(i) + "/Name"); ++i) {
            const std::string row = rows + "Row" + std::to_string(i) + "/";
            if (window.LabelText(row + "Name") == name) {
                return row;
            }
        }
        return {};
    }
    // Presses on the slider's left end and drags past its right end, as a hand does.
    void DragToEnd(const std::string& slider) {
        const QRect drawn = window.PixelsOf(slider);
        const int y = drawn.center().y();
        // The press lands half the slider's height in from its left edge: a slider 20 high that
        // starts at 100 is pressed at 110.
        QPoint at(drawn.left() + drawn.height() / 2, y);
        QTest::mousePress(&window.view, Qt::LeftButton, Qt::NoModifier, at);
        window.RunFor(60);
        for (int step = 1; step <= 8; ++step) {
            // Dividing by 7 over 8 steps makes the last one overshoot. With a width of 140 the
            // moves go to 20, 40 and on to 140 from the left edge, then 160, which is past the
            // end.
            at.setX(drawn.left() + drawn.width() * step / 7);
            QTest::mouseMove(&window.view, at);
            window.RunFor(30);
        }
        QTest::mouseRelease(&window.view, Qt::LeftButton, Qt::NoModifier, at);
        window.RunFor(200);
    }

    // Members are built in this order and destroyed in reverse. The server comes first because the
    // others need its port or origin, and so it also outlives them.
    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    integration::ClientProcess player{"piet", server.Port()};
    testing::AppWindow window{server.Origin(), GetParam().width, GetParam().height};
};

TEST_P(PreserveLifeFlow, TheFirstAllysSliderDraggedToItsEndHealsItToItsMaximumOnBothDevices) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(testing::OpenActionsOf(window, *Find(clericId)));
    ASSERT_TRUE(window.Click(testing::actionsViewPath + "Tabs/Other"));
    // The list is waited for because an empty row path would leave only "/Use", which names no
    // button.
    ASSERT_TRUE(window.RunUntil([&] { return !testing::ActionsRowPath(window, "Preserve Life").empty(); }));
    const std::string use = testing::ActionsRowPath(window, "Preserve Life") + "/Use";
    window.ScrollIntoView(testing::actionsViewPath + "List", use);
    ASSERT_TRUE(window.Click(use));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(rows + "Row0/Name"); }));
    EXPECT_EQ(window.LabelText(view + "Body/Viewport/Content/Unallocated"), "Unallocated: 10");

    const std::string scout = RowNamed("Scout");
    // Comparing with Row0 checks the order of the allies and also that the row was found at all.
    ASSERT_EQ(scout, rows + "Row0/");
    DragToEnd(scout + "Amount/Slider");
    // Scout takes 30 - 27 = 3 although 10 points are free, which leaves 10 - 3 = 7.
    EXPECT_EQ(window.LabelText(scout + "Amount/HP"), "3");
    EXPECT_EQ(window.LabelText(view + "Body/Viewport/Content/Unallocated"), "Unallocated: 7");

    // The goblin's name drawn in red: many pixels of its label far redder than anything else.
    const std::string goblin = RowNamed("Goblin");
    ASSERT_FALSE(goblin.empty());
    // Both colour counts read this one picture, so the goblin and the friend are judged in the
    // same frame.
    const QImage grab = window.Grab();
    window.Save(grab, QStringLiteral("preserve-life-dialog"));
    EXPECT_GT(RedPixels(grab, window.PixelsOf(goblin + "Name")), 10) << "red pixels in the goblin's name";
    EXPECT_EQ(RedPixels(grab, window.PixelsOf(scout + "Name")), 0) << "a friend's name is not red";

    ASSERT_TRUE(window.Click(view + "Buttons/Use"));
    const std::string message = dialog + "MessageScroll/Viewport/Content/Message";
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(message); }));
    EXPECT_EQ(window.LabelText(message), "You could allocate 7 more hp, are you sure?");
    window.Save(window.Grab(), QStringLiteral("preserve-life-confirm"));
    const LogManager& logs = *window.app->scene.FindFirst<LogManager>();
    // The count is taken before the click. Taken after it, it could already include the healing,
    // and the wait below would never see it grow.
    const std::size_t before = logs.ProcessedLogs().size();
    ASSERT_TRUE(window.Click(dialog + "Buttons/Button0"));

    // A new log and the full hit points are both required, so the check rests on a processed log
    // and not on the value alone.
    ASSERT_TRUE(
        window.RunUntil([&] { return logs.ProcessedLogs().size() > before && Find(scoutId)->hp == 30; }));
    EXPECT_FALSE(window.Shows("Canvas/PreserveLifeView"));
    // The GM's process is given the window's count of processed logs first, and only then asked
    // for its state.
    gm.Ok("idle " + std::to_string(logs.ProcessedLogs().size()));
    const std::string gmScout = gm.Ok(std::string("state ") + scoutId);
    EXPECT_NE(gmScout.find(R"("hp":"30")"), std::string::npos) << gmScout;
    window.RunFor(300);
    window.Save(window.Grab(), QStringLiteral("preserve-life-healed"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, PreserveLifeFlow,
                         ::testing::Values(testing::ScreenSize{390, 844}, testing::ScreenSize{1280, 800}),
                         [](const auto& size) { return testing::SizeName(size.param); });

} // namespace
} // namespace talemoot
