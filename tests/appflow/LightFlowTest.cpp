// A player's dwarf cleric casts Light on a chest with real taps on a phone, on a map in darkness:
// the actions list, the chest, the go button and the colour dialog's column. The floor around the
// chest shines red once the log is back, and a second cast in blue leaves only the blue light.
#include "AppWindow.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "play/SpellEffects.h"
#include "play/TargetSelector.h"
#include "rules/Entity.h"
#include "screens/common/DialogView.h"
#include "server/TestServer.h"
#include "sync/LogManager.h"

#include <QColor>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

constexpr const char* heroId = "100000001";
constexpr const char* chestId = "200000001";
const std::string sheet = "Canvas/PlayScreen/BottomPanel/Sheet";
const std::string actions = sheet + "/Panels/Actions/ActionsView/";
const std::string bar = "Canvas/ConfirmedActionView/Bar";
const std::string dialog = "Canvas/Dialog/Panel/";

class LightFlow : public ::testing::Test {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    ModelManager& Models() const { return window.Object<ModelManager>(); }
    Entity* Chest() const { return Models().GetEntity(chestId); }
    // Every light shed on the board, by the colours it sheds.
    std::vector<engine::Color> Lights() const {
        std::vector<engine::Color> colours;
        for (const Entity* entity : Models().All()) {
            for (const auto& effect : entity->effects) {
                if (const auto* light = dynamic_cast<const LightEffect*>(effect.get())) {
                    colours.push_back(light->color);
                }
            }
        }
        return colours;
    }
    static std::string Button(std::size_t index) { return testing::DialogButton(index); }
    std::vector<std::string> ButtonLabels() const { return testing::DialogButtonLabels(window); }
    // The middles of the floor squares around the chest but the cleric's, each clear of what
    // stands beside it, that the board shows above the bottom sheet.
    std::vector<engine::Vector3> FloorAroundChest(const QImage& grab) const {
        const int sheetTop = window.PixelsOf(sheet).top();
        std::vector<engine::Vector3> points;
        for (const auto& [x, y] : {std::pair{2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}}) {
            const engine::Vector3 middle =
                testing::Squares(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 0);
            if (window.InBoardView(grab, middle) && window.ScreenPoint(middle).y() < sheetTop - 4) {
                points.push_back(middle);
            }
        }
        return points;
    }
    // How far the floor's red (or blue) rises above the other two components, at the least over
    // the points.
    float LeastLead(const QImage& grab, const std::vector<engine::Vector3>& points, bool red) const {
        float least = 1;
        for (const engine::Vector3& point : points) {
            const QColor pixel = window.PixelAt(grab, point);
            const float lead =
                red ? static_cast<float>(pixel.redF() - std::max(pixel.greenF(), pixel.blueF()))
                    : static_cast<float>(pixel.blueF() - std::max(pixel.redF(), pixel.greenF()));
            least = std::min(least, lead);
        }
        return least;
    }
    std::string Pixels(const QImage& grab, const std::vector<engine::Vector3>& points) const {
        std::string text;
        for (const engine::Vector3& point : points) {
            text += window.PixelAt(grab, point).name().toStdString() + " ";
        }
        return text;
    }

    // Real taps: the actions tab, Light's row found by a search, the chest, "Cast"; the colour
    // dialog then shows.
    void AimAtTheChest(const QString& shot) {
        ASSERT_TRUE(testing::OpenActionsOf(window, *Models().GetEntity(heroId)));
        if (window.LabelText(actions + "Search/Field") != "light") {
            ASSERT_TRUE(window.Type(actions + "Search/Field", "light"));
        }
        ASSERT_TRUE(window.RunUntil([&] { return !testing::ActionsRowPath(window, "Light").empty(); }));
        window.RunFor(300);
        ASSERT_TRUE(window.Click(testing::ActionsRowPath(window, "Light") + "/Use"));
        TargetSelector& tool = window.Object<TargetSelector>();
        ASSERT_TRUE(window.RunUntil([&] { return TargetSelector::Enabled(); }));
        window.RunFor(300);
        window.Tap(window.PointOf(Chest()->Position()));
        ASSERT_TRUE(window.RunUntil([&] {
            const auto targets = tool.Targets();
            return targets.size() == 1 && targets.front() == Chest() &&
                   window.Shows(bar + "/Buttons/GoButton");
        }));
        EXPECT_EQ(window.LabelText(bar + "/Buttons/GoButton/Label"), "Cast");
        window.Save(window.Grab(), shot + "-aim");
        ASSERT_TRUE(window.Click(bar + "/Buttons/GoButton"));
        ASSERT_TRUE(window.RunUntil([&] { return window.Shows(Button(7)); }));
        window.RunFor(300);
    }
    // Clicks the colour's button and waits until the log is back; true when the lights did not
    // change before it was.
    bool ChooseAndWait(std::size_t button) {
        const LogManager& logs = window.Object<LogManager>();
        const std::size_t before = logs.ProcessedLogs().size();
        const std::vector<engine::Color> lightsBefore = Lights();
        bool early = false;
        window.afterFrame = [&] {
            early = early || (logs.ProcessedLogs().size() == before && Lights() != lightsBefore);
        };
        EXPECT_TRUE(window.Click(Button(button)));
        EXPECT_TRUE(
            window.RunUntil([&] { return logs.ProcessedLogs().size() > before && logs.DoneLoading(); }));
        window.afterFrame = {};
        window.RunFor(800);
        return !early;
    }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    integration::ClientProcess player{"piet", server.Port()};
    testing::AppWindow window{server.Origin(), 390, 844};
};

TEST_F(LightFlow, TheChestShinesInTheChosenColourAndASecondCastLeavesOnlyItsLight) {
    const integration::TwoPlayers ids = integration::BothInOneGame(gm, player, "Cellar");
    gm.Ok("draw 0 0 7 5 stone_floor:0:");
    gm.Ok(R"j(records [{"type":"edit_map","map_id":"0","lighting":"darkness,10,False"}])j");
    gm.Ok(R"j(records [{"type":"place","model":"adventurer","entity_id":"100000001","position":"2,2",)j"
          R"j("player_id":")j" +
          ids.playerId +
          R"j("},{"type":"modify","entity_id":"100000001","race":"Dwarf","wisdom":"16",)j"
          R"j("Cleric":"level:1;Divine Domain:Life Domain;Cantrips:Light,Sacred Flame,Guidance"},)j"
          R"j({"type":"place","model":"chest","entity_id":"200000001","position":"3,2"}])j");
    player.Ok("quit");
    ASSERT_TRUE(window.SignInAndOpenFirstGame("piet@example.com"));
    ASSERT_TRUE(window.RunUntil([&] { return Models().GetEntity(heroId) != nullptr && Chest() != nullptr; }));
    window.RunFor(800);
    const QImage dark = window.Grab();
    window.Save(dark, QStringLiteral("light-dark"));

    ASSERT_NO_FATAL_FAILURE(AimAtTheChest(QStringLiteral("light-red")));
    EXPECT_EQ(window.LabelText(dialog + "MessageScroll/Viewport/Content/Message"), "Choose color of light:");
    EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"White", "Red", "Green", "Yellow", "Blue", "Purple",
                                                        "Orange", "Cancel"}));
    // In a column.
    const QRect first = window.PixelsOf(Button(0));
    const QRect last = window.PixelsOf(Button(7));
    EXPECT_EQ(first.left(), last.left());
    EXPECT_GT(last.top(), window.PixelsOf(Button(6)).bottom());
    window.Save(window.Grab(), QStringLiteral("light-colours"));
    EXPECT_TRUE(Lights().empty());

    EXPECT_TRUE(ChooseAndWait(1)) << "a light showed before the log was back";
    const QImage red = window.Grab();
    window.Save(red, QStringLiteral("light-red"));
    const std::vector<engine::Vector3> floor = FloorAroundChest(red);
    ASSERT_GE(floor.size(), 3u) << "too little floor around the chest shows above the sheet";
    EXPECT_GT(LeastLead(red, floor, true), 0.15f) << "not lit red: " << Pixels(red, floor);
    EXPECT_LT(LeastLead(dark, floor, true), 0.05f) << "red before the cast: " << Pixels(dark, floor);
    ASSERT_EQ(Lights().size(), 1u);
    EXPECT_EQ(Lights().front(), (engine::Color{1, 0, 0, 1}));

    ASSERT_NO_FATAL_FAILURE(AimAtTheChest(QStringLiteral("light-blue")));
    EXPECT_TRUE(ChooseAndWait(4));
    const QImage blue = window.Grab();
    window.Save(blue, QStringLiteral("light-blue"));
    ASSERT_EQ(Lights().size(), 1u) << "the red light is gone";
    EXPECT_EQ(Lights().front(), (engine::Color{0, 0, 1, 1}));
    // The floor's stone is warm, so blue shows a little less than red did; against the unlit floor
    // it still rises clearly.
    EXPECT_GT(LeastLead(blue, floor, false), 0.1f) << "not lit blue: " << Pixels(blue, floor);
    EXPECT_GT(LeastLead(blue, floor, false) - LeastLead(dark, floor, false), 0.15f)
        << "unlit: " << Pixels(dark, floor) << "blue: " << Pixels(blue, floor);
    EXPECT_LT(LeastLead(blue, floor, true), 0.0f) << "red is left: " << Pixels(blue, floor);
}

} // namespace
} // namespace talemoot
