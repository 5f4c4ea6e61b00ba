// The GM adds a melee "Tail" to the ogre from its abilities page: the add menu offers the editors,
// the basic-attack form takes the numbers with real clicks and keys, and the saved entry reaches
// the other device and the page. At a phone's and a tablet's size, with screenshots of each window.
#include "AppWindow.h"
#include "board/ModelManager.h"
#include "integration/Accounts.h"
#include "integration/ClientProcess.h"
#include "rules/Entity.h"
#include "server/TestServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

namespace talemoot {
namespace {

const std::string details = "Canvas/PlayScreen/BottomPanel/Sheet/Panels/Details/DetailsView/Content/";
const std::string abilities = details + "Scroll/Viewport/Content/Pages/Abilities/";
const std::string form = "Canvas/MonsterBasicAttackView/Panel/Body/Viewport/Content/";
constexpr const char* ogreId = "200000001";

class MonsterAbilityFlow : public ::testing::TestWithParam<std::tuple<int, int>> {
protected:
    void TearDown() override {
        if (HasFailure()) {
            window.PrintState();
        }
    }

    Entity* Ogre() const { return window.app->scene.FindFirst<ModelManager>()->GetEntity(ogreId); }
    void Furnish() {
        integration::Account(gm);
        const integration::CreatedGame game = integration::Create(gm, "Keep");
        gm.Ok("connect " + game.id);
        gm.Ok("draw 0 0 6 4 stone_floor:0:");
        gm.Ok(
            R"j(records [{"type":"place","model":"ogre","entity_id":"200000001","position":"3,1","name":"Ogre"}])j");
        ASSERT_TRUE(window.SignInAndOpenFirstGame("gwen@example.com"));
        ASSERT_TRUE(window.RunUntil([&] { return Ogre() != nullptr; }));
        window.RunFor(500);
    }
    // Empties the field with real keys, then types the text.
    bool Retype(const std::string& path, const std::string& text) {
        if (!window.Click(path)) {
            return false;
        }
        window.Key(Qt::Key_End);
        for (std::size_t i = window.LabelText(path).size(); i > 0; --i) {
            window.Key(Qt::Key_Backspace);
        }
        return window.Type(path, text) && window.LabelText(path) == text;
    }
    std::string Save(const std::string& name) {
        window.RunFor(300);
        window.Save(window.Grab(), QString::fromStdString(name));
        return name;
    }
    nlohmann::json OgreState() { return nlohmann::json::parse(gm.Ok(std::string("state ") + ogreId)); }

    server::testing::TestServer server;
    integration::ClientProcess gm{"gwen", server.Port()};
    testing::AppWindow window{server.Origin(), std::get<0>(GetParam()), std::get<1>(GetParam())};
};

TEST_P(MonsterAbilityFlow, TheGmAddsAMeleeTailToTheOgre) {
    ASSERT_NO_FATAL_FAILURE(Furnish());
    window.Tap(window.PointOf(Ogre()->Position()));
    ASSERT_TRUE(window.Click(details + "Tabs/Abilities/Background"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(abilities + "Add"); }));
    EXPECT_EQ(window.LabelText(abilities + "AbilitiesList/AbilityDetailRow/Details/Label"), "Greatclub");
    Save("abilities-page");

    ASSERT_TRUE(window.Click(abilities + "Add"));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(testing::DialogButton(0)); }));
    const std::vector<std::string> offered = testing::DialogButtonLabels(window);
    ASSERT_GE(offered.size(), 3u);
    EXPECT_EQ(offered[0], "Basic Attack");
    EXPECT_EQ(offered[1], "Multiattack");
    EXPECT_EQ(offered.back(), "Cancel");
    Save("abilities-add");

    ASSERT_TRUE(window.Click(testing::DialogButton(0)));
    ASSERT_TRUE(window.RunUntil([&] { return window.Shows(form + "NameRow/Name"); }));
    EXPECT_EQ(window.LabelText(form + "Title"), "Add Basic Attack");
    // The ogre's Strength and proficiency.
    EXPECT_EQ(window.LabelText(form + "AttackModRow/AttackMod"), "6");
    EXPECT_EQ(window.LabelText(form + "DamageRow/DamageMod"), "4");
    ASSERT_TRUE(window.Type(form + "NameRow/Name", "Tail"));
    ASSERT_TRUE(Retype(form + "DamageRow/DiceCount", "2"));
    ASSERT_TRUE(Retype(form + "DamageRow/DiceSize", "8"));
    ASSERT_TRUE(Retype(form + "ReachRow/Reach", "10"));
    ASSERT_TRUE(window.Click(form + "DamageTypeRow/DamageType/Button"));
    ASSERT_TRUE(window.Click(form + "DamageTypeRow/DamageType/List/Option1"));
    EXPECT_EQ(window.LabelText(form + "DamageTypeRow/DamageType/Button/Label").rfind("Bludgeoning", 0), 0u);
    Save("basic-attack-editor");

    ASSERT_TRUE(window.Click("Canvas/MonsterBasicAttackView/Panel/Buttons/Save"));
    const std::string tail = "Tail;;Melee Weapon Attack: +6 to hit, reach 10 ft., one creature, Hit: 13 (2d8 "
                             "+ 4) Bludgeoning damage.;;6";
    ASSERT_TRUE(window.RunUntil([&] {
        return OgreState().value("abilities", "").find(tail) != std::string::npos;
    })) << OgreState().dump();
    EXPECT_FALSE(window.Shows(form + "NameRow/Name"));
    ASSERT_TRUE(
        window.RunUntil([&] { return window.Shows(abilities + "AbilitiesList/AbilityDetailRow#3"); }));
    EXPECT_EQ(window.LabelText(abilities + "AbilitiesList/AbilityDetailRow#3/Details/Label"), "Tail");
    Save("abilities-saved");
}

INSTANTIATE_TEST_SUITE_P(Sizes, MonsterAbilityFlow,
                         ::testing::Values(std::tuple{390, 844}, std::tuple{1280, 800}),
                         [](const auto& size) {
                             return std::to_string(std::get<0>(size.param)) + "x" +
                                    std::to_string(std::get<1>(size.param));
                         });

} // namespace
} // namespace talemoot
