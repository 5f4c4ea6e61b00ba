/*
 * Drives the targeting tool the way a player does: an ability or a named action opens it, taps on
 * entities or points change the selection, and the bar's button or a direct use hands that
 * selection on. The checks read the tool's state together with what the player sees, namely the
 * bar's text, the flashed messages, the dialogs and the markers on the map. Harmful uses may pass
 * through a question first, so several tests answer it late or after the situation has changed.
 * The last test compares the calls that collect entities on a floored and on a bare map.
 */
#include "play/TargetSelector.h"

#include "board/MultiDeleteTool.h"
#include "features/WizardAbilities.h"
#include "play/Ability.h"
#include "play/BasicActions.h"
#include "play/ConditionEffects.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/ConfirmedActionView.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/FlashView.h"
#include "screens/common/ScreenHost.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "support/TestCreature.h"
#include "support/TileScene.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2;
using engine::Vector2Int;
using Strings = std::vector<std::string>;
using testing::TestCreature;

// An ability aimed with the options it is given; each use keeps the selection.
class Aimed : public ActiveAbility {
public:
    Aimed(Character* owner, std::string shown, TargetOptions aim, bool harm = true)
        : ActiveAbility(owner)
        , name{std::move(shown)}
        , options{std::move(aim)}
        , harmful{harm} {}

    std::string Name() const override { return name; }
    int32_t ActionTime() const override { return action; }
    // Returns a reference to the member, so the ability has to outlive whoever reads its options;
    // the helper below therefore works with shared pointers.
    const TargetOptions& TargetingOptions() const override { return options; }
    bool Harmful() const override { return harmful; }
    std::string Verb() const override { return "Cast"; }
    // Copies the selection, so tests can still read it after the tool has closed. It expects a
    // selection and does not accept null.
    void TargetSelected(const TargetSelection* selection) override { uses.push_back(*selection); }

    std::string name;
    TargetOptions options;
    bool harmful;
    std::vector<TargetSelection> uses;
};

// The shown map is floored from (-3, -3) to (12, 12), as a table's maps are.
class TargetSelectorTest : public ::testing::Test {
protected:
    TargetSelectorTest() {
        // The map is loaded and given a frame before the floor is laid on it. The user is placed
        // after that, and the closing frame lets the scene settle before a test aims anything.
        scene.maps.DelayedLoad("0", true);
        scene.Frames(1);
        for (int32_t x = -3; x <= 12; ++x) {
            for (int32_t y = -3; y <= 12; ++y) {
                scene.maps.SetBasic({x, y}, "floor", true);
            }
        }
        scene.Connect();
        user.friendly = true;
        Stand(user, {0, 0});
        scene.Frames(1);
    }
    TestCreature& Creature(const std::string& id, const std::string& name, Vector2Int square) {
        TestCreature& creature = scene.Make<TestCreature>(id, name);
        Stand(creature, square);
        return creature;
    }
    // The map is set as well as the square, since the area and range checks run on the shown map
    // "0".
    static void Stand(Entity& entity, Vector2Int square) {
        entity.mapId = "0";
        entity.SetPositionInt(square);
    }
    // Choosing opens the tool at once. The ability is returned even when the tool refuses its
    // options, so a test must check for itself whether it opened.
    std::shared_ptr<Aimed> Aim(const std::string& name, TargetOptions options, bool harmful = true) {
        auto ability = std::make_shared<Aimed>(&user, name, std::move(options), harmful);
        TargetSelector::Choose(ability);
        return ability;
    }
    Strings TargetNames() const {
        Strings names;
        for (const Entity* target : tool.Targets()) {
            names.push_back(target->Name());
        }
        return names;
    }
    // The markers drawn under the parent, without those that go at the end of the frame.
    static std::size_t Drawn(const engine::SceneObject* parent) {
        return parent ? static_cast<std::size_t>(std::ranges::count_if(
                            parent->Children(),
                            [](const engine::SceneObject* square) { return !square->Destroyed(); }))
                      : 0;
    }
    std::size_t AreaSquares() const { return Drawn(tool.aoeSquares); }

    // Comes first because the members after it are references into this scene or objects made in
    // it.
    testing::TileScene scene;
    FlashView& flash = scene.flash;
    ConfirmedActionView& bar = scene.env.scene.Create<ConfirmedActionView>();
    TargetSelector& tool = scene.open.targeting;
    TestCreature& user = scene.Make<TestCreature>("c-1", "Ann");
};

TEST_F(TargetSelectorTest, AnAbilityOnItsUserOpensWithItsUserTargetedAndReady) {
    Dodge dodge(&user);
    // No tap is needed: planning opens the tool with the user already chosen, and it is ready to
    // go.
    dodge.Plan();
    ASSERT_TRUE(TargetSelector::Enabled());
    EXPECT_EQ(TargetNames(), Strings{"Ann"});
    EXPECT_EQ(bar.ActionText(), "Dodge: self");
    EXPECT_TRUE(bar.GoButtonShown());
    EXPECT_TRUE(tool.Ready());
    // The squares in range: the user's own square only.
    EXPECT_EQ(Drawn(tool.targetSquares), 1u);
}

TEST_F(TargetSelectorTest, ABoxWithoutTargetsOrLocationOpensAroundItsUser) {
    // Bo at (1, 1) lies inside the box of three around the user, which spans -1 to 1 on both axes;
    // Far at (3, 0) lies outside it.
    TestCreature& near = Creature("c-2", "Bo", {1, 1});
    Creature("c-3", "Far", {3, 0});
    const auto burst = Aim("Burst", {.areaSize = 3, .areaType = TargetOptions::AreaType::box});
    ASSERT_TRUE(TargetSelector::Enabled());
    ASSERT_TRUE(tool.TargetPosition());
    EXPECT_EQ(*tool.TargetPosition(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(AreaSquares(), 9u);
    EXPECT_EQ(TargetNames(), (Strings{"Ann", "Bo"}));
    EXPECT_TRUE(bar.GoButtonShown());
    EXPECT_EQ(tool.UseText(), "Cast");

    // Aimed at the user and an ally, the use is asked about; the answer runs it once.
    tool.Use();
    EXPECT_EQ(scene.dialog.History().back(), "Target yourself with <i>Burst</i>?");
    // Button 0 confirms. The use must reach the ability once and carry both targets with the user
    // first, as they were collected.
    scene.dialog.Press(0);
    ASSERT_EQ(burst->uses.size(), 1u);
    EXPECT_EQ(burst->uses[0].entities, (std::vector<Entity*>{&user, &near}));
    EXPECT_EQ(burst->uses[0].AreaOfEffect(), (engine::RectInt{-1, -1, 3, 3}));
    EXPECT_FALSE(TargetSelector::Enabled());

    // A target that leaves while the question is open ends the use when the answer comes.
    const auto again = Aim("Burst", {.areaSize = 3, .areaType = TargetOptions::AreaType::box});
    tool.Use();
    ASSERT_EQ(scene.dialog.History().back(), "Target yourself with <i>Burst</i>?");
    // Bo is destroyed while the question still waits, so the selection is out of date when the
    // answer arrives. The use is dropped and the tool closes, instead of handing on an entity that
    // is gone. The reference to Bo must not be used after this.
    scene.open.models.DeleteEntity(near.id);
    scene.dialog.Press(0);
    EXPECT_TRUE(again->uses.empty());
    EXPECT_FALSE(TargetSelector::Enabled());
}

TEST_F(TargetSelectorTest, OneTargetIsReplacedAndThreeAreTheMost) {
    TestCreature& orc = Creature("c-2", "Orc", {2, 0});
    TestCreature& ogre = Creature("c-3", "Ogre", {0, 2});
    TestCreature& rat = Creature("c-4", "Rat", {2, 2});
    TestCreature& wolf = Creature("c-5", "Wolf", {1, 2});
    Creature("c-6", "Dragon", {9, 9});

    // All but the dragon stand within four squares of the user, so the range plays no part in the
    // refusals for the others.
    const auto bolt = Aim("Fire Bolt", {.range = 4, .numTargets = 1});
    EXPECT_EQ(bar.ActionText(), "Choose target for Fire Bolt:");
    EXPECT_FALSE(bar.GoButtonShown());
    EXPECT_TRUE(tool.Click(orc));
    // With room for one target, a second tap swaps the choice instead of being refused.
    EXPECT_TRUE(tool.Click(ogre));
    EXPECT_EQ(TargetNames(), Strings{"Ogre"});
    EXPECT_EQ(bar.ActionText(), "Fire Bolt: Ogre");
    EXPECT_TRUE(bar.GoButtonShown());
    EXPECT_EQ(scene.open.play.selectedEntity, &ogre);
    // The tap counts as taken even though the target is refused; the message tells the player why.
    EXPECT_TRUE(tool.Click(*scene.open.models.GetEntity("c-6")));
    EXPECT_EQ(flash.Messages().back(), "Dragon is out of range.");

    Aim("Scorching Ray", {.range = 4, .numTargets = 3});
    EXPECT_TRUE(tool.Targets().empty());
    tool.Click(orc);
    tool.Click(ogre);
    tool.Click(rat);
    EXPECT_EQ(bar.ActionText(), "Choose targets for Scorching Ray:\n3 / 3 selected");
    // With room for several, a tap beyond the limit is refused and the three chosen stay as they
    // are.
    tool.Click(wolf);
    EXPECT_EQ(flash.Messages().back(), "Already selected 3 targets.");
    EXPECT_EQ(TargetNames(), (Strings{"Orc", "Ogre", "Rat"}));
    // Tapping a chosen target takes it out again and closes the gap, so the order of the rest is
    // kept.
    tool.Click(ogre);
    EXPECT_EQ(TargetNames(), (Strings{"Orc", "Rat"}));
    EXPECT_EQ(bar.ActionText(), "Choose targets for Scorching Ray:\n2 / 3 selected");
    // Opening again cancelled the first aim without using it.
    EXPECT_TRUE(bolt->uses.empty());
}

TEST_F(TargetSelectorTest, TheFilterAndTheRangeRefuseWithTheirMessages) {
    Entity& chest = scene.Make<Entity>("e-1", "Chest");
    // One square away and so well within the range of 3, which leaves the filter as the reason for
    // the refusal.
    Stand(chest, {1, 0});
    TargetOptions options{.range = 3, .numTargets = 1};
    options.entityFilter = TargetOptions::EntityFilter{.creature = true};
    Aim("Hold Person", options);
    tool.Click(chest);
    EXPECT_EQ(flash.Messages().back(), "Chest is not a valid target for Hold Person.");
    EXPECT_TRUE(tool.Targets().empty());
    // A point is not asked for here: the tap on a square is not taken.
    EXPECT_FALSE(tool.Click(Vector2{1.5f, 0.5f}));

    // Aimed at items, a tap on a player character offers its equipment, here none.
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("p-1", "Hero");
    Stand(hero, {0, 1});
    options.entityFilter = TargetOptions::EntityFilter{.onlyItems = true};
    Aim("Heat Metal", options);
    // The tap is taken, but the hero is not targeted: a filter for items refuses the character and
    // looks to the things carried.
    EXPECT_TRUE(tool.Click(hero));
    EXPECT_EQ(flash.Messages().back(), "Hero has no equipment to target.");
    EXPECT_TRUE(tool.Targets().empty());

    Aim("Thunderwave",
        {.chooseLocation = true, .range = 2, .areaSize = 3, .areaType = TargetOptions::AreaType::box});
    EXPECT_EQ(bar.ActionText(), "Choose target area for Thunderwave: ");
    EXPECT_FALSE(bar.GoButtonShown());
    // The point is five squares off against a range of 2. It is refused with a message and the
    // position stays unset, so the tool does not become ready.
    EXPECT_TRUE(tool.Click(Vector2{5.5f, 0.5f}));
    EXPECT_EQ(flash.Messages().back(), "Point is out of range.");
    EXPECT_FALSE(tool.TargetPosition());
}

TEST_F(TargetSelectorTest, ANewPointRecollectsTheAreaWithItsFilter) {
    TestCreature& orc = Creature("c-2", "Orc", {2, 0});
    TestCreature& rat = Creature("c-3", "Rat", {6, 0});
    Entity& chest = scene.Make<Entity>("e-1", "Chest");
    Stand(chest, {2, 1});
    TargetOptions options{
        .chooseLocation = true, .range = 10, .areaSize = 3, .areaType = TargetOptions::AreaType::box};
    Aim("Fireball", options);
    // The box covers columns 1 to 3 and rows -1 to 1, so it takes in the orc and the chest but not
    // the user at (0, 0).
    tool.Click(Vector2{2.5f, 0.5f});
    EXPECT_EQ(TargetNames(), (Strings{"Orc", "Chest"}));
    EXPECT_EQ(AreaSquares(), 9u);
    EXPECT_TRUE(bar.GoButtonShown());
    // The fractions are floored to square (6, 0). The targets are collected anew, and the marker
    // count stays at nine because the old squares are dropped.
    tool.Click(Vector2{6.2f, 0.9f});
    EXPECT_EQ(TargetNames(), Strings{"Rat"});
    EXPECT_EQ(AreaSquares(), 9u);
    // A tap on an entity with a point to choose and nothing to pick is a tap where it stands.
    tool.Click(orc);
    EXPECT_EQ(TargetNames(), (Strings{"Orc", "Chest"}));

    // The same point again, now with a filter. The chest still stands in the area but is no longer
    // collected.
    options.entityFilter = TargetOptions::EntityFilter{.creature = true};
    Aim("Fireball", options);
    tool.Click(Vector2{2.5f, 0.5f});
    EXPECT_EQ(TargetNames(), Strings{"Orc"});

    // Either an area or entities: the area holds nobody.
    Aim("Web", {.chooseLocation = true,
                .areaOrEntity = true,
                .range = 10,
                .numTargets = 1,
                .areaSize = 3,
                .areaType = TargetOptions::AreaType::box});
    EXPECT_EQ(bar.ActionText(), "Choose target for Web:");
    // With this option the point and the entity exclude one another. The point alone makes the
    // tool ready without targets, and tapping the rat afterwards clears both the point and its
    // squares.
    tool.Click(Vector2{2.5f, 0.5f});
    EXPECT_TRUE(tool.Targets().empty());
    EXPECT_EQ(AreaSquares(), 9u);
    EXPECT_TRUE(tool.Ready());
    tool.Click(rat);
    EXPECT_EQ(TargetNames(), Strings{"Rat"});
    EXPECT_FALSE(tool.TargetPosition());
    EXPECT_EQ(AreaSquares(), 0u);
}

TEST_F(TargetSelectorTest, SculptSpellsExcludesUpToTheCastLevelPlusOne) {
    user.features = {&WizardAbilities::sculptSpells};
    Spell fireball;
    fireball.name = "Fireball";
    // The limit on exclusions is this level plus one, so 3 + 1 = 4.
    fireball.level = 3;
    fireball.school = Spell::School::evocation;
    fireball.targetingOptions = TargetOptions{
        .chooseLocation = true, .range = 20, .areaSize = 5, .areaType = TargetOptions::AreaType::box};
    auto cast = std::make_shared<SpellAbility>(fireball, nullptr);
    cast->character = &user;
    std::vector<TestCreature*> inside;
    for (int32_t i = 0; i < 5; ++i) {
        // The five allies stand at columns 8 to 12 of row 10. The box of five around (10.5, 10.5)
        // covers 8 to 12 on both axes and so holds them all, one more than may be excluded.
        inside.push_back(&Creature("c-" + std::to_string(10 + i), "Ally " + std::to_string(i), {8 + i, 10}));
    }
    TargetSelector::Choose(cast);
    EXPECT_EQ(tool.SculptCount(), 4);
    EXPECT_EQ(bar.ActionText(), "Choose target area for Fireball: \nCan Sculpt Spell: 0/4");
    tool.Click(Vector2{10.5f, 10.5f});
    EXPECT_EQ(tool.Targets().size(), 5u);
    // Once the area is set, tapping someone inside it moves them from the targets to the excluded.
    tool.Click(*inside[0]);
    EXPECT_EQ(tool.Excluded(), (std::vector<Entity*>{inside[0]}));
    EXPECT_EQ(tool.Targets().size(), 4u);
    EXPECT_TRUE(bar.ActionText().ends_with("\nCan Sculpt Spell: 1/4"));
    for (std::size_t i = 1; i < 4; ++i) {
        tool.Click(*inside[i]);
    }
    // The fifth ally would exceed the limit of four, so the tap is refused and that ally remains
    // the one target.
    tool.Click(*inside[4]);
    EXPECT_EQ(flash.Messages().back(), "Maximum number of excluded targets reached: 4");
    EXPECT_EQ(tool.Targets(), (std::vector<Entity*>{inside[4]}));

    // Not an evocation, or no area: nothing to sculpt.
    Spell web = fireball;
    web.school = Spell::School::conjuration;
    // The spell is swapped while the tool is open. The count changes at once, so it is worked out
    // when asked for and not stored at opening.
    cast->spell = &web;
    EXPECT_EQ(tool.SculptCount(), 0);
}

TEST_F(TargetSelectorTest, TheCharmerIsRefusedAndOneselfAndAlliesAreAskedAbout) {
    TestCreature& ogre = Creature("c-2", "Ogre", {1, 0});
    TestCreature& ally = Creature("c-3", "Bo", {0, 1});
    ally.friendly = true;
    // The charm is put on the user directly, with the ogre as its source, because only its
    // presence matters when the target is checked.
    user.effects.push_back(std::make_unique<Charmed>(ogre, 10));
    const auto bolt = Aim("Fire Bolt", {.range = 5, .numTargets = 1});
    tool.Click(ogre);
    // A refusal by the charm costs nothing: the ability is not used and the tool stays open. The
    // bar hides behind the dialog and returns with the next frame, still showing the ogre as the
    // choice.
    bar.GoClick();
    EXPECT_EQ(scene.dialog.History().back(), "Cannot target Ogre with Fire Bolt. They have charmed you!");
    EXPECT_TRUE(bolt->uses.empty());
    EXPECT_TRUE(TargetSelector::Enabled());
    EXPECT_FALSE(bar.Shown());
    scene.Frames(1);
    EXPECT_TRUE(bar.Shown());
    EXPECT_EQ(bar.ActionText(), "Fire Bolt: Ogre");
    scene.dialog.Press(0);

    // At oneself: cancelling keeps the choice and brings the bar back.
    tool.Click(user);
    bar.GoClick();
    EXPECT_EQ(scene.dialog.History().back(), "Target yourself with <i>Fire Bolt</i>?");
    // Button 1 is the way out of the question.
    scene.dialog.Press(1);
    EXPECT_FALSE(bar.Shown());
    scene.Frames(1);
    EXPECT_TRUE(bar.Shown());
    EXPECT_EQ(TargetNames(), Strings{"Ann"});
    EXPECT_TRUE(bolt->uses.empty());

    // At an ally: a confirmation answered after the tool closed does nothing.
    tool.Click(ally);
    bar.GoClick();
    EXPECT_EQ(scene.dialog.History().back(), "Are you sure you want to target Bo with <i>Fire Bolt</i>?");
    // Closes the tool while the question is still on screen. The late yes must find nothing left
    // to run, or the bolt would be used after it was cancelled.
    tool.CancelChoosing();
    EXPECT_FALSE(bar.Shown());
    scene.dialog.Press(0);
    EXPECT_TRUE(bolt->uses.empty());
    EXPECT_FALSE(TargetSelector::Enabled());

    // Not harmful: used at once.
    const auto aid = Aim("Aid", {.range = 5, .numTargets = 1}, false);
    tool.Click(ally);
    bar.GoClick();
    ASSERT_EQ(aid->uses.size(), 1u);
    EXPECT_EQ(aid->uses[0].entities, std::vector<Entity*>{&ally});
    EXPECT_FALSE(TargetSelector::Enabled());
    EXPECT_FALSE(bar.Shown());
}

TEST_F(TargetSelectorTest, AnIncomingLogOrAnotherActiveEntityClosesTheTool) {
    Aim("Fire Bolt", {.range = 5, .numTargets = 1});
    // A log arriving may change what the selection was based on, so the open aim is dropped along
    // with the bar and the range markers.
    scene.logs.NotifyWatchers();
    EXPECT_FALSE(TargetSelector::Enabled());
    EXPECT_FALSE(bar.Shown());
    EXPECT_EQ(Drawn(tool.targetSquares), 0u);

    Aim("Fire Bolt", {.range = 5, .numTargets = 1});
    scene.open.play.SetActiveEntity(&user);
    EXPECT_FALSE(TargetSelector::Enabled());

    // Once closed, a log no longer reaches it.
    int toggles = 0;
    tool.toggledCallbacks.Add([&toggles] { ++toggles; });
    Aim("Fire Bolt", {.range = 5, .numTargets = 1});
    tool.Cancel();
    scene.logs.NotifyWatchers();
    // One toggle for opening and one for cancelling. A third would mean that the closed tool was
    // still listening to the logs.
    EXPECT_EQ(toggles, 2);
}

TEST_F(TargetSelectorTest, OptionsTheToolCannotServeAreRefusedWithoutOpening) {
    Aim("Cone of Cold",
        {.range = 5, .numTargets = 1, .areaSize = 6, .areaType = TargetOptions::AreaType::cone});
    EXPECT_EQ(scene.dialog.History().back(), "Not yet implemented: choosing targets inside a non-box area");
    EXPECT_FALSE(TargetSelector::Enabled());
    // Dismisses the message, so that the next check of the dialog history reads a new one.
    scene.dialog.Press(0);
    // This way of choosing passes a name and a callback but no character, so there is nobody to be
    // "self" and, further down, no square from which a line could start.
    TargetSelector::Choose("Move party", TargetOptions::Self(), [](const TargetSelection&) {});
    EXPECT_EQ(scene.dialog.History().back(),
              "Not yet implemented: choosing self when no character selected.");
    scene.dialog.Press(0);
    TargetSelector::Choose("Move party",
                           TargetOptions{.chooseLocation = true, .areaType = TargetOptions::AreaType::line},
                           [](const TargetSelection&) {});
    EXPECT_EQ(scene.dialog.History().back(), "Not yet implemented: line when no character selected.");
    scene.dialog.Press(0);
    EXPECT_FALSE(TargetSelector::Enabled());
}

TEST_F(TargetSelectorTest, AGmToolChoosesAPointAnywhereOnTheShownMap) {
    std::vector<TargetSelection> chosen;
    // The callback captures the list by reference and copies the selection into it, since the tool
    // is closed by the time the checks read it.
    TargetSelector::Choose("Move party", TargetOptions::Point(),
                           [&chosen](const TargetSelection& selection) { chosen.push_back(selection); });
    ASSERT_TRUE(TargetSelector::Enabled());
    const engine::RectInt bounds = scene.maps.GetBounds();
    // One marker on every square of the shown map's bounds.
    EXPECT_EQ(Drawn(tool.targetSquares), static_cast<std::size_t>(bounds.width * bounds.height));
    EXPECT_EQ(bar.ActionText(), "Choose target point for Move party: ");
    // No range applies without a character, so a point far beyond the laid floor is taken, and its
    // fractions are handed on unrounded.
    EXPECT_TRUE(tool.Click(Vector2{150.25f, -40.5f}));
    bar.GoClick();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].position, (Vector2{150.25f, -40.5f}));
    EXPECT_TRUE(chosen[0].entities.empty());
}

TEST_F(TargetSelectorTest, AConeAimedAtItsOwnCentreMarksThePointAndCoversNothing) {
    Creature("c-2", "Orc", {1, 0});
    Aim("Burning Hands", {.chooseLocation = true, .areaSize = 3, .areaType = TargetOptions::AreaType::cone});
    // Tapping the user gives the centre of the user's own square, (0.5, 0.5). The cone then has no
    // direction: the point is kept, but the area is empty.
    EXPECT_TRUE(tool.Click(user));
    EXPECT_EQ(tool.TargetPosition(), (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(AreaSquares(), 0u);
    EXPECT_TRUE(tool.Targets().empty());
    tool.Click(Vector2{3.5f, 0.5f});
    // Seven squares are the cone's three columns of 1, 3 and 3. The orc at (1, 0) stands in the
    // first.
    EXPECT_EQ(AreaSquares(), 7u);
    EXPECT_EQ(TargetNames(), Strings{"Orc"});
}

// Each call that collects things from squares or footprints, as the spells and the GM's tools
// make them, gives the same things on the floored map as once the floor is gone: a tile is ground,
// never a target.
TEST_F(TargetSelectorTest, EveryCollectingCallGivesTheSameThingsOnAFlooredMapAsOnABareOne) {
    // Moves the user inland, so that the shapes below stay on the floored part of the map.
    Stand(user, {4, 4});
    Creature("c-2", "Orc", {5, 4});
    Creature("c-3", "Rat", {4, 6});
    Entity& chest = scene.Make<Entity>("e-1", "Chest");
    Stand(chest, {5, 5});
    scene.env.scene.Create<ScreenHost>();
    DesignateCreaturesView& chooser = scene.env.scene.Create<DesignateCreaturesView>();
    ModelManager& models = scene.open.models;
    const auto names = [](const auto& things) {
        Strings named;
        for (const Entity* thing : things) {
            named.push_back(thing->Name());
        }
        return named;
    };
    // Cancels after reading the names, which leaves the tool closed for the next call. The
    // closures run twice, so each has to leave the scene as it found it.
    const auto aimed = [&](TargetOptions options, Vector2 point) {
        Aim("Area", std::move(options));
        tool.Click(point);
        Strings targets = TargetNames();
        tool.Cancel();
        return targets;
    };
    using AreaType = TargetOptions::AreaType;
    struct Collecting {
        const char* call;
        std::function<Strings()> collect;
        Strings expected;
    };
    // The expected names follow from the squares: Ann (4, 4), Orc (5, 4), Chest (5, 5), Rat (4,
    // 6). The box of three covers 4 to 6 by 3 to 5 and misses the rat. The line along row 4 also
    // touches rows 3 and 5, so it takes the chest, whereas the cone starts one square high and
    // does not. The rat is two squares from Ann, so it is in range 2 but not beside her.
    const std::vector<Collecting> calls{
        {"a box of three",
         [&] {
             return aimed({.chooseLocation = true, .range = 10, .areaSize = 3, .areaType = AreaType::box},
                          {5.5f, 4.5f});
         },
         {"Ann", "Orc", "Chest"}},
        {"a box of one, one square",
         [&] {
             return aimed({.chooseLocation = true, .range = 10, .areaSize = 1, .areaType = AreaType::box},
                          {5.5f, 5.5f});
         },
         {"Chest"}},
        {"a line",
         [&] {
             return aimed(
                 {.chooseLocation = true, .areaSize = 6, .areaSizeSecondary = 1, .areaType = AreaType::line},
                 {9.5f, 4.5f});
         },
         {"Orc", "Chest"}},
        {"a cone",
         [&] {
             return aimed({.chooseLocation = true, .areaSize = 3, .areaType = AreaType::cone}, {7.5f, 4.5f});
         },
         {"Orc"}},
        {"the other entity on a square",
         [&] {
             const Entity* other = models.OtherEntityAt({5, 4}, nullptr);
             return other ? Strings{other->Name()} : Strings{};
         },
         {"Orc"}},
        {"the entities in an area",
         [&] {
             return names(models.EntitiesInArea({4, 4, 2, 2}, "0"));
         },
         {"Ann", "Orc", "Chest"}},
        {"the entities beside one", [&] { return names(user.Adjacent()); }, {"Orc", "Chest"}},
        {"the entities in range",
         [&] { return names(models.EntitiesInRange(user, 2)); },
         {"Orc", "Rat", "Chest"}},
        {"the registry", [&] { return names(models.All()); }, {"Ann", "Orc", "Rat", "Chest"}},
        {"the bulk delete's candidates",
         [&] {
             MultiDeleteTool::Show();
             Strings offered;
             for (const std::string& id : chooser.Request()->eligibleIds) {
                 offered.push_back(models.GetEntity(id)->Name());
             }
             chooser.Cancel();
             return offered;
         },
         {"Ann", "Orc", "Rat", "Chest"}},
    };
    // The first round is checked against the expected names and kept, so the second round has
    // something to be compared with.
    std::vector<Strings> floored;
    for (const Collecting& each : calls) {
        floored.push_back(each.collect());
        EXPECT_EQ(floored.back(), each.expected) << each.call << " on the floored map";
    }
    scene.maps.ClearMap();
    // The models are told of the change after the floor has been cleared, so the second round
    // works from the bare map.
    models.MapUpdated();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].collect(), floored[i]) << calls[i].call << " on the bare map";
    }
}

} // namespace
} // namespace talemoot
