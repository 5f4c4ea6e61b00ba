/*
 * Moves creatures through areas of grease, web, guardian spirits and stinking gas and checks the
 * change records that result. Area sets an area on the creatures' map, Walk queues dice and
 * collects the records of a move, and Apply feeds the "modify" ones back so that a later step
 * starts from their outcome. Generated effect ids and dice come from one scripted queue, so a test
 * must list its numbers in the order in which the rules draw them. Turn-based effects are reached
 * through TurnManager instead of a walk.
 */
#include "board/AnimationManager.h"
#include "board/EntityClasses.h"
#include "features/MonsterAbilities.h"
#include "play/AreaEffects.h"
#include "play/Movement.h"
#include "play/TurnManager.h"
#include "rules/GreaseArea.h"
#include "rules/SpiritGuardiansArea.h"
#include "rules/StinkingCloudArea.h"
#include "rules/Web.h"
#include "support/CreatureScene.h"
#include "support/FlatRecords.h"
#include "support/LogScene.h"
#include "support/Paths.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "sync/LogManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::Row;
using testing::TestCreature;

// A creature immune to poison, with which the cloud's immunity answer can be reached without
// queuing a die.
class PoisonProof : public TestCreature {
public:
    using TestCreature::TestCreature;
    std::vector<DamageType> Immunities() const override { return {DamageType::Poison}; }
};

class EffectAreaTest : public ::testing::Test {
protected:
    EffectAreaTest() { orc.SetName("Grok"); }

    // Works for each area type with these fields. The square is the corner with the lowest
    // coordinates and the size extends from it, so {2, 0} with {2, 1} covers 2,0 and 3,0. The
    // default difficulty of 12 is what the expected roll texts repeat as "needed 12".
    template <typename T>
    T& Area(const std::string& id, engine::Vector2Int square, engine::Vector2Int size, int32_t dc = 12) {
        T& area = scene.env.scene.Create<T>("area " + id);
        area.id = id;
        area.mapId = "0";
        area.sizeVector = size;
        area.SetPositionInt(square);
        area.saveDc = dc;
        // Registered last, so that the manager receives an area whose id, map and square are
        // already set.
        scene.open.models.Register(area);
        return area;
    }

    // The walk's records, the d20s of its saves queued first.
    std::vector<ChangeData> Walk(Character& mover, int32_t lastX, std::initializer_list<int32_t> d20s = {}) {
        random.QueueInts(d20s);
        std::vector<ChangeData> changes;
        // Row(lastX) asks for a walk that ends on lastX,0 when nothing stops it. The false is true
        // where the web test drags a stuck creature away.
        LogManager::MoveChanges(mover, Row(lastX), false, changes);
        return changes;
    }

    // The "modify" records come back from the server.
    void Apply(const std::vector<ChangeData>& changes) {
        for (const ChangeData& change : changes) {
            // Chat and animation records are passed over. A test can therefore tell an outcome
            // that is really carried by a "modify" record from one that is merely announced.
            if (change.Get("type") == "modify") {
                scene.open.models.ProcessModify(change, nullptr, ModelManager::ModifyScope::all);
            }
        }
    }

    // Keeps the chat texts in record order. An empty result means that nothing was said, though
    // path, position or animation records may still be present.
    static std::vector<std::string> Messages(const std::vector<ChangeData>& changes) {
        std::vector<std::string> messages;
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "chat") {
                messages.push_back(*change.Get("message"));
            }
        }
        return messages;
    }

    // Makes it this creature's turn. Without the call a test runs out of initiative, where the web
    // asks for a save at each entry.
    void InInitiative(const Character& creature) { scene.open.game->current_initiative = creature.id; }

    // Must stay ahead of orc: members are built in the order of declaration, and orc is placed
    // into this scene by its initializer.
    testing::CreatureScene scene;
    testing::ScriptedRandom random;
    TestCreature& orc = scene.Place("100000001");
};

TEST_F(EffectAreaTest, ACreatureThatFailsAgainstGreaseStopsProneOnTheFirstGreasedSquare) {
    // Greases 2,0 and 3,0. The 4 queued below is under 12, so a walk meant for 5,0 ends on 2,0.
    GreaseArea& grease = Area<GreaseArea>("200000001", {2, 0}, {2, 1});
    std::vector<ChangeData> changes = Walk(orc, 5, {4});
    // The order of the records is checked too: the path cut at the stop, the message with its
    // roll, the condition, and the final position last.
    EXPECT_EQ(changes.front().Get("path"), "0,0;1,0;2,0");
    EXPECT_EQ(Messages(changes), std::vector<std::string>{"slipped in grease and fell prone."});
    EXPECT_EQ(changes[1].Get("rolls"), "Dex save failed 1d20: 4 = 4 needed 12");
    EXPECT_EQ(changes[2].Get("add_conditions"), "prone");
    EXPECT_EQ(changes.back().Get("position"), "2,0");

    // Already prone, it crawls on without a save; at the end of its turn there it saves again.
    Apply(changes);
    // Back outside the grease, so that the second walk enters it anew.
    orc.SetPositionInt({0, 0});
    changes = Walk(orc, 5);
    EXPECT_TRUE(Messages(changes).empty());
    EXPECT_EQ(changes.back().Get("position"), "5,0");

    // Takes the prone condition away again and puts the orc on the second greased square. The 15
    // queued below reaches 12, so this save is made.
    orc.newConditions = {};
    orc.SetPositionInt({3, 0});
    changes.clear();
    random.QueueInts({15});
    TurnManager::EndTurnEffectAreaChanges(orc, changes);
    EXPECT_EQ(Messages(changes), std::vector<std::string>{"was not effected by grease."});
    EXPECT_EQ(changes[0].Get("rolls"), "Dex save made 1d20: 15 = 15 needed 12");

    // One that cannot be knocked prone rolls nothing.
    orc.immunities = {Condition::prone};
    changes.clear();
    // Asks the area directly instead of walking, which lets the test see the return value: false
    // for a creature on which the grease has no hold.
    EXPECT_FALSE(grease.OnEnter(orc, {3, 0}, changes));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("message"), "was not effected by grease.");
    EXPECT_FALSE(changes[0].Get("rolls"));
}

// In initiative a made save leaves a WebSaveDone effect on the creature, and that marker keeps the
// web from asking again in the same turn.
TEST_F(EffectAreaTest, InInitiativeAWebAsksOneSaveATurnAndOutOfItOneAnEntry) {
    Area<Web>("200000001", {1, 0}, {1, 1});
    EXPECT_EQ(Messages(Walk(orc, 2, {15})),
              std::vector<std::string>{"nimbly makes it through the sticky webbing."});
    EXPECT_EQ(Messages(Walk(orc, 2, {15})).size(), 1u) << "out of initiative, every entry";

    // The marker's id is drawn before the die. With the two queued numbers swapped, 15 would
    // become the id and 300000001 the roll.
    InInitiative(orc);
    // The marker's id, then the save.
    std::vector<ChangeData> changes = Walk(orc, 2, {300000001, 15});
    ASSERT_EQ(changes[1].Get("type"), "modify");
    EXPECT_EQ(changes[1].GetEffect("add_effect")->EffectName(), "WebSaveDone");
    EXPECT_EQ(changes.back().Get("position"), "2,0") << "a made save does not stop it";
    Apply(changes);

    // 1,0 is the web's single square, so the empty result below comes from the marker and not from
    // standing outside.
    orc.SetPositionInt({1, 0});
    changes.clear();
    TurnManager::StartTurnEffectAreaChanges(orc, changes);
    EXPECT_TRUE(changes.empty()) << "saved this turn already";
}

// A failed save creates two linked effects: StuckInWeb on the creature and a "Sticking" effect on
// the web. The test undoes the link from both ends, first by freeing a creature and then by
// deleting the web.
TEST_F(EffectAreaTest, AStuckCreatureSavesNoMoreAndTheWebsRemovalFreesIt) {
    Web& web = Area<Web>("200000001", {1, 0}, {1, 1});
    // The colon is deliberate input: it also parts key from value in an effect's text, so the name
    // has to pass through StringMap::SafeValue before it becomes part of the web's effect name.
    orc.SetName("Grok: the Bold");
    // The save, then the ids of the stuck effect and of the web's own.
    std::vector<ChangeData> changes = Walk(orc, 3, {2, 300000001, 300000002});
    EXPECT_EQ(Messages(changes), std::vector<std::string>{"gets stuck in the sticky webbing."});
    EXPECT_EQ(changes.back().Get("position"), "1,0");
    Apply(changes);
    EXPECT_TRUE(orc.conditions.Contains(Condition::restrained));
    ASSERT_TRUE(orc.HasEffect<StuckInWeb>());
    ASSERT_EQ(web.effects.size(), 1u);
    const Effect& sticking = *web.effects.front();
    EXPECT_EQ(sticking.name, "Sticking - " + StringMap::SafeValue("Grok: the Bold"));
    // The web's effect lists the creature's as its child and goes when that child is gone. This is
    // why freeing the orc later leaves one effect on the web, the goblin's.
    EXPECT_EQ(sticking.childEffectsIds, std::vector<std::string>{orc.effects.front()->id});
    EXPECT_TRUE(sticking.deleteWhenChildrenGone);
    // The stuck effect carries the web's difficulty with it.
    EXPECT_EQ(orc.effects.front()->saveDc, 12);

    changes.clear();
    TurnManager::StartTurnEffectAreaChanges(orc, changes);
    EXPECT_TRUE(changes.empty()) << "stuck already";

    // A second captive with its own pair of ids, so that the web holds two effects before the
    // first creature is freed.
    TestCreature& gob = scene.Place("100000002");
    Apply(Walk(gob, 3, {2, 300000003, 300000004}));
    ASSERT_TRUE(gob.HasEffect<StuckInWeb>());

    // Dragged away, the one is free; the other when the web goes.
    changes.clear();
    LogManager::MoveChanges(orc, Row(3), true, changes);
    EXPECT_EQ(Messages(changes), std::vector<std::string>{"is no longer stuck in web."});
    Apply(changes);
    EXPECT_FALSE(orc.HasEffect<StuckInWeb>());
    EXPECT_FALSE(orc.conditions.Contains(Condition::restrained));
    EXPECT_EQ(web.effects.size(), 1u) << "the first one's hold goes with it";

    changes.clear();
    // Apply takes up "modify" records alone, so the goblin's release must be among those and
    // cannot hang on the removal of the web itself.
    web.DeleteChanges(changes);
    Apply(changes);
    EXPECT_FALSE(gob.HasEffect<StuckInWeb>());
    EXPECT_FALSE(gob.conditions.Contains(Condition::restrained));
}

TEST_F(EffectAreaTest, AWebWalkerOrACreatureThatCannotBeRestrainedIgnoresTheWeb) {
    const Web& web = Area<Web>("200000001", {1, 0}, {1, 1});
    // Read before the orc gains its immunity: the test shows that a web slows an ordinary creature
    // and spares a web walker, and makes no statement about terrain for an immune one.
    EXPECT_EQ(web.DoesObstruct(orc).difficultTerrain, 1);
    TestCreature& spider = scene.Place("100000002");
    spider.features = {&MonsterAbilities::webWalker};
    EXPECT_EQ(web.DoesObstruct(spider).difficultTerrain, 0);
    orc.immunities = {Condition::restrained};
    for (Character* walker : std::vector<Character*>{&spider, &orc}) {
        walker->SetPositionInt({0, 0});
        EXPECT_TRUE(Messages(Walk(*walker, 3)).empty()) << walker->id;
    }
}

TEST_F(EffectAreaTest, SpiritGuardiansHurtAnAffectedCreatureOnceATurnWhereItEntersAndSpareTheOthers) {
    auto& animations = scene.env.scene.Create<AnimationManager>();
    // Both names are on offer, and necrotic guardians are expected to pick inflictWounds.
    animations.genericTemplates = {"radiantDamage", "inflictWounds"};
    auto& guardians = Area<SpiritGuardiansArea>("200000001", {2, 0}, {3, 1}, 13);
    guardians.level = 3;
    guardians.damageType = DamageType::Necrotic;
    guardians.unaffectedCreatureIds = {"100000002"};
    TestCreature& friendOfTheCaster = scene.Place("100000002");
    friendOfTheCaster.hp = friendOfTheCaster.newHp = 30;
    EXPECT_EQ(guardians.DoesObstruct(friendOfTheCaster).difficultTerrain, 0);
    EXPECT_EQ(guardians.DoesObstruct(orc).difficultTerrain, 1);
    EXPECT_EQ(Walk(friendOfTheCaster, 5).back().Get("position"), "5,0");

    orc.hpMax = orc.hp = orc.newHp = 30;
    // 3d8 necrotic rolled, the Wisdom save failed, the marker's id.
    std::vector<ChangeData> changes = Walk(orc, 5, {1, 2, 3, 5, 300000001});
    EXPECT_EQ(changes.front().Get("path"), "0,0;1,0;2,0");
    // The animation plays at the middle of the square entered, 2 + 0.5 and 0 + 0.5.
    EXPECT_EQ(
        testing::Flat(changes[1]),
        R"({"type":"animation","animation_type":"inflictWounds","position":"2.5,0.5","wait_after":"True"})");
    // The dice give 1 + 2 + 3 = 6, and 5 against 13 fails, so the full 6 comes off 30. newHp has
    // already dropped here, before Apply runs.
    EXPECT_EQ(orc.newHp, 24);
    EXPECT_TRUE(std::ranges::any_of(changes, [](const ChangeData& change) {
        const auto effect = change.GetEffect("add_effect");
        return effect && effect->EffectName() == "SpiritGuardiansEffect";
    }));
    EXPECT_EQ(changes.back().Get("position"), "2,0");
    Apply(changes);

    orc.SetPositionInt({0, 0});
    changes = Walk(orc, 5);
    EXPECT_EQ(changes.back().Get("position"), "5,0") << "not hurt again this turn";
    // Just the path and the final position, so the guardians added no message, animation or
    // damage.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(EffectAreaTest, AStinkingCloudChokesOnlyACreatureWhollyInsideItAtTheStartOfItsTurn) {
    Area<StinkingCloudArea>("200000001", {0, 0}, {3, 3}, 13);
    // The cloud covers 0,0 to 2,2. A large creature whose corner is on 2,2 reaches past that edge.
    TestCreature& ogre = scene.Place("100000002", {2, 2});
    ogre.size = Size::large;
    PoisonProof& ghoul = scene.env.scene.Create<PoisonProof>("ghoul");
    ghoul.id = "100000003";
    // Set up by hand because scene.Place returns a TestCreature; id, map and square are needed
    // before Register here too.
    ghoul.mapId = "0";
    ghoul.SetPositionInt({0, 0});
    scene.open.models.Register(ghoul);
    orc.SetPositionInt({1, 1});

    std::vector<ChangeData> changes;
    TurnManager::StartTurnEffectAreaChanges(ogre, changes);
    EXPECT_TRUE(changes.empty()) << "half inside";

    TurnManager::StartTurnEffectAreaChanges(ghoul, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("message"), "shrugs off the effects of Stinking Cloud.");
    // The reason stands where a roll text would be, since no die is drawn.
    EXPECT_EQ(changes[0].Get("rolls"), "Immune to poison.");

    changes.clear();
    random.QueueInts({15});
    TurnManager::StartTurnEffectAreaChanges(orc, changes);
    EXPECT_EQ(Messages(changes), std::vector<std::string>{"resisted the effects of Stinking Cloud."});

    changes.clear();
    // The same creature is asked again at a further start of turn: 15 met the 13 before, 3 does
    // not, and the failure costs it its action.
    random.QueueInts({3});
    TurnManager::StartTurnEffectAreaChanges(orc, changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Get("message"),
              "is choked by Stinking Cloud and spends it's action retching and reeling.");
    EXPECT_EQ(testing::Flat(changes[1]), R"({"entity_id":"100000001","type":"modify","action_used":"True"})");
}

TEST_F(EffectAreaTest, AnAreasRecordKeepsItsSaveAndLevelAndRefusesALevelOutOfRange) {
    auto& guardians = Area<SpiritGuardiansArea>("200000001", {0, 0}, {1, 1});
    ChangeData record;
    record.Set("level", "4");
    record.Set("unaffected_creatures", "100000002");
    guardians.UpdateProperties(record);
    EXPECT_EQ(guardians.level, 4);
    // 1001 lies just above the highest level accepted here and -1 below zero. Each is reported and
    // leaves the 4 in place.
    for (const char* level : {"1001", "-1"}) {
        guardians.UpdateProperties(testing::WithText("level", level));
        EXPECT_EQ(guardians.level, 4) << level;
        EXPECT_EQ(scene.env.Reports().back(), "invalid level for area 200000001: " + std::string(level));
    }
    guardians.UpdateProperties(testing::WithText("level", "1000"));
    EXPECT_EQ(guardians.level, 1000);
    record = guardians.Save();
    EXPECT_EQ(record.Get("save_dc"), "12");
    EXPECT_EQ(record.Get("level"), "1000");
    // The test sets no damage type, so this is the area's default.
    EXPECT_EQ(record.Get("damage_type"), "Radiant");
    EXPECT_EQ(record.Get("unaffected_creatures"), "100000002");
    // An empty list is saved as the word "none" and not as empty text.
    guardians.unaffectedCreatureIds.clear();
    EXPECT_EQ(guardians.Save().Get("unaffected_creatures"), "none");
}

TEST(EffectAreaCatalogueTest, EachKindOfAreaHasATemplateThatLetsEveryMoverIn) {
    const ModelCatalogue& catalogue = testing::LogScene::Catalogue();
    for (const auto& [model, className] :
         std::vector<std::pair<std::string, std::string>>{{"grease", "GreaseArea"},
                                                          {"web", "Web"},
                                                          {"spirit guardians", "SpiritGuardiansArea"},
                                                          {"stinking cloud", "StinkingCloudArea"},
                                                          {"fog cloud", "FogCloudArea"},
                                                          {"webbing", "Webbing"},
                                                          {"pressure plate", "TrappedArea"},
                                                          {"venting plate", "TrappedArea"}}) {
        const ModelTemplate* found = catalogue.Find(model);
        // Stops the test at a missing template, because the checks after it dereference found.
        ASSERT_NE(found, nullptr) << model;
        EXPECT_EQ(found->entityClass->name, className) << model;
        // Difficult terrain is allowed; what must not happen is that an area blocks the way, as
        // its effects depend on creatures entering it.
        EXPECT_NE(found->obstructionType, ObstructionType::obstruct) << model;
    }
}

} // namespace
} // namespace talemoot
