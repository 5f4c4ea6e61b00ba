/*
 * Casts area spells on a start map and checks the change records they send, in which an area
 * appears as a "place" record. A cast runs in a fixed order: Plan, a level button if the dialog is
 * open, TargetSelected, then TakeSent. Spirit Guardians adds a chooser, and its records go out
 * only after the answer. Where a spell needs concentration, the Concentrating effect on the caster
 * lists the ids of the placed entities, which is how area and caster are tied together. One
 * further test compares the area models with the sizes that the positions are worked out from.
 */
#include "board/MapManager.h"
#include "board/MapPiece.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "platform/ContentFolder.h"
#include "play/SpellEffects.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/DesignateCreaturesView.h"
#include "screens/common/ScreenHost.h"
#include "spells/SpellContent.h"
#include "spells/Spellcasting.h"
#include "spells/catalogue/Darkness.h"
#include "spells/catalogue/FogCloudSpellAbility.h"
#include "spells/catalogue/Grease.h"
#include "spells/catalogue/SpiritGuardians.h"
#include "spells/catalogue/StinkingCloud.h"
#include "spells/catalogue/WebSpellAbility.h"
#include "support/BoardSpells.h"
#include "support/EffectRecords.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

using engine::Vector2Int;
using testing::ChatMessages;
using testing::TestCreature;
using Strings = std::vector<std::string>;

// The app's spell catalogue and models on a shown start map; the hero is a 5th-level wizard of
// the player Ann standing at (2, 2), or a cleric when the test makes it one.
class AreaSpellsTest : public ::testing::Test {
protected:
    AreaSpellsTest() {
        testing::ShowStartMap(scene);
        hero.mapId = "0";
        hero.SetPositionInt({2, 2});
        hero.player = Player{"p-ann", "Ann"};
        Caster(CharacterClassManager::wizard(), 5);
    }

    static std::vector<Spell> Catalogue() {
        return SpellContent::Load(platform::ContentFolder() / "spells.json").spells;
    }

    // The same six spells are listed as prepared for either class, so a test can change the class
    // without naming its spells again.
    void Caster(const CharacterClass* characterClass, int32_t level) {
        testing::SpellScene::SetLevels(
            hero, {{characterClass,
                    level,
                    {{"prepared_spells", "Darkness,Fog Cloud,Grease,Stinking Cloud,Web,Spirit Guardians"}}}});
    }

    // The ability is bound to the spellcasting feature the hero has now, so Caster has to run
    // before Make when a test needs another class or level.
    template <typename T> std::shared_ptr<T> Make(const std::string& spellName) {
        return std::make_shared<T>(*spells.catalogue.Get(spellName), hero.GetAbility<Spellcasting>());
    }

    // Plans the cast, picking the level choice's button when it is asked, then answers the aim.
    // The sent records; none when nothing was sent.
    std::optional<std::vector<ChangeData>> Cast(SpellAbility& ability, TargetSelection selection,
                                                int32_t levelButton = 0) {
        ability.Plan();
        // Without a dialog there is no level to pick and levelButton is ignored. Button 0 is the
        // lowest level offered: for Spirit Guardians it gives level 3, and button 1 gives level 4.
        if (scene.dialog.IsShowing()) {
            scene.dialog.Press(static_cast<std::size_t>(levelButton));
        }
        // The selection is a parameter of this function and ends with it. Spirit Guardians is
        // answered after Cast has returned, so an ability may use this pointer during the call but
        // must not keep it.
        ability.TargetSelected(&selection);
        return scene.TakeSent();
    }

    static TargetSelection At(Vector2Int square, std::vector<Entity*> entities = {}) {
        TargetSelection selection;
        // Aims at the middle of the square, so {10, 10} becomes (10.5, 10.5). The expected corners
        // are still counted from the whole square.
        selection.position = engine::Vector2(square) + engine::Vector2(0.5f, 0.5f);
        selection.entities = std::move(entities);
        return selection;
    }

    // The default map "0" is the hero's own map; another id puts the creature out of the caster's
    // sight.
    TestCreature& Creature(const std::string& id, const std::string& name, Vector2Int square,
                           const std::string& mapId = "0") {
        TestCreature& creature = scene.Make<TestCreature>(id, name);
        creature.mapId = mapId;
        creature.SetPositionInt(square);
        return creature;
    }

    Entity& Thing(const std::string& model, Vector2Int square) {
        return testing::PlaceThing(scene, model, square);
    }

    // The pointers lead into the given vector, so they are valid only while that vector lives and
    // is not changed or assigned to.
    static std::vector<const ChangeData*> Placed(const std::vector<ChangeData>& changes,
                                                 std::string_view model) {
        std::vector<const ChangeData*> found;
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "place" && change.Get("model") == model) {
                found.push_back(&change);
            }
        }
        return found;
    }

    // The effects the records add to the entity of that id, rebuilt as each device does.
    static std::vector<std::unique_ptr<Effect>> Added(const std::vector<ChangeData>& changes,
                                                      const std::string& entityId) {
        return testing::AddedEffects(changes, entityId);
    }
    // Returns the first effect of the wanted type, or null. The effect still belongs to the
    // vector, so callers keep the result of Added in a named variable; a temporary would be
    // destroyed before the pointer is read.
    template <typename T> static const T* AddedOf(const std::vector<std::unique_ptr<Effect>>& effects) {
        for (const auto& effect : effects) {
            if (const auto* found = dynamic_cast<const T*>(effect.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Keeps the keys in the order in which the record lists them, so a comparison pins their order
    // as well as their presence.
    static Strings KeysOf(const ChangeData& record) {
        Strings keys;
        const nlohmann::ordered_json json = record.ToJsonValue();
        for (const auto& prop : json["properties"]) {
            keys.push_back(prop["key"].get<std::string>());
        }
        return keys;
    }
    static std::string Id(const ChangeData* record) { return record->Get("entity_id").value_or(""); }

    // The order of these three members matters: scene refers into spells, and hero is created in
    // scene, so each needs the one before it.
    testing::SpellScene spells{Catalogue()};
    testing::LogScene& scene = spells.scene;
    PlayerCharacter& hero = scene.Make<PlayerCharacter>("hero-1", "Hero");
};

TEST_F(AreaSpellsTest, DarknessOnAPointPlacesItsAreaUnderTheCastersConcentration) {
    auto darkness = Make<Darkness>("Darkness");
    const auto sent = Cast(*darkness, At({10, 10}));
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Darkness</i>"})) << "no period on a point";
    const auto places = Placed(*sent, "darkness");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(KeysOf(*places[0]),
              (Strings{"type", "model", "entity_id", "hp", "map_id", "name", "position"}));
    EXPECT_EQ(places[0]->Get("name"), "Hero's Darkness");
    // The corner lies half the size below the chosen square: 10 - 3 = 7 on both axes, so the area
    // covers 7 to 12.
    EXPECT_EQ(places[0]->Get("position"), "7,7") << "6 by 6 around (10, 10)";
    const auto concentrationEffects = Added(*sent, hero.id);
    const auto* concentration = AddedOf<Concentrating>(concentrationEffects);
    ASSERT_NE(concentration, nullptr);
    EXPECT_EQ(concentration->temporaryEntityIds, Strings{Id(places[0])});
}

TEST_F(AreaSpellsTest, DarknessOnATorchFollowsItAndPutsOutTheWeakerMagicalLightsItCovers) {
    Entity& torch = Thing("torch", {10, 10});
    Entity& lantern = Thing("torch", {12, 12});
    lantern.SetName("Lantern");
    Entity& far = Thing("torch", {20, 20});
    std::vector<ChangeData> lit;
    // Each light tests one condition. The torch at (10, 10) has level 2 and is covered, so it goes
    // out. The lantern at (12, 12) is covered too, but its level 3 is too high. The far torch has
    // only level 1, but (20, 20) is outside 7 to 12.
    for (auto [bearer, level] : {std::pair{&torch, 2}, {&lantern, 3}, {&far, 1}}) {
        LightEffect light;
        light.spellLevel = level;
        light.AddChanges(*bearer, lit);
    }
    // AddChanges only writes records. They have to be applied to the entities before the cast, or
    // Darkness would find no light to put out.
    testing::ApplyModifies(scene.open, lit);

    auto darkness = Make<Darkness>("Darkness");
    const auto sent = Cast(*darkness, At({10, 10}, {&torch}));
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent),
              (Strings{"cast <i>Darkness</i> on Torch.", "Torch's magical light was dispelled by Darkness"}))
        << "the level-3 light of the lantern and the far torch's light stay";
    const auto places = Placed(*sent, "darkness");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->Get("position"), "7,7");
    const auto followEffects = Added(*sent, torch.id);
    const auto* follow = AddedOf<FollowEffect>(followEffects);
    ASSERT_NE(follow, nullptr);
    // On an object the area is tied to the target by a FollowEffect on the torch, which lists the
    // area's id.
    EXPECT_EQ(follow->temporaryEntityIds, Strings{Id(places[0])});
    int32_t removals = 0;
    // Goes through all records and not just the torch's, so a removal on the lantern or the far
    // torch would be counted as well.
    for (const ChangeData& change : *sent) {
        removals += change.Get("remove_effect") ? 1 : 0;
        if (change.Get("remove_effect")) {
            EXPECT_EQ(change.Get("entity_id"), torch.id);
        }
    }
    EXPECT_EQ(removals, 1);
}

TEST_F(AreaSpellsTest, DarknessChoosesNoCreatureAndNoObjectInsideAnotherContainerThanTheCaster) {
    TestCreature& goblin = Creature("goblin-1", "Goblin", {5, 5});
    Entity& loose = Thing("torch", {6, 6});
    Entity& chest = Thing("chest", {7, 7});
    Entity& inChest = Thing("torch", {7, 7});
    inChest.SetParent(&chest);
    Entity& carriedByGoblin = Thing("torch", {5, 5});
    carriedByGoblin.SetParent(&goblin);
    Entity& carriedByHero = Thing("torch", {2, 2});
    carriedByHero.SetParent(&hero);

    const auto darkness = Make<Darkness>("Darkness");
    const TargetOptions& options = darkness->TargetingOptions();
    EXPECT_TRUE(options.chooseLocation && options.areaOrEntity) << "the catalogue's options stay";
    // A creature is refused, the caster included. An object is accepted when it has no parent or
    // when its parent is the caster, so the chest itself passes but the torch in it does not. The
    // cast in the first tuple fixes the element type as Entity*; without it the type would be
    // TestCreature* and the other entries would not convert.
    for (auto [entity, allowed, label] : {std::tuple{static_cast<Entity*>(&goblin), false, "a creature"},
                                          {&hero, false, "the caster"},
                                          {&loose, true, "a loose torch"},
                                          {&chest, true, "a chest"},
                                          {&inChest, false, "a torch in a chest"},
                                          {&carriedByGoblin, false, "a torch the goblin carries"},
                                          {&carriedByHero, true, "a torch the caster carries"}}) {
        EXPECT_EQ(options.Matches(*entity, &hero), allowed) << label;
    }
}

TEST_F(AreaSpellsTest, GreaseSavesEachCreatureOnItOnceAndCarriesItsOwnTimer) {
    TestCreature& prone = Creature("c-1", "Sprawled", {10, 10});
    // A creature that is already prone gets neither a save nor a message, which is why three
    // targets lead to only two lines after the cast message below.
    prone.conditions.Insert(Condition::prone);
    prone.newConditions.Insert(Condition::prone);
    TestCreature& immune = Creature("c-2", "Ooze", {11, 10});
    immune.immunities = {Condition::prone};
    TestCreature& standing = Creature("c-3", "Rat", {10, 11});
    // Scripted numbers make the outcome certain: the rat rolls a 2 and fails. They are handed out
    // in the order queued, so drawing one more number before the save, or changing the order,
    // would give the d20 a wrong value.
    testing::ScriptedRandom random;
    // The slick's id, the timer's id, then the rat's d20.
    random.QueueInts({123456789, 234567890, 2});

    auto grease = Make<Grease>("Grease");
    EXPECT_TRUE(grease->TargetingOptions().entityFilter && grease->TargetingOptions().entityFilter->creature)
        << "it expects the creatures on the slick";
    const auto sent = Cast(*grease, At({10, 10}, {&prone, &immune, &standing}));
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"used <i>Grease</i>.", "was not effected by grease.",
                                            "slipped in grease and fell prone."}));
    int32_t saves = 0;
    for (const ChangeData& change : *sent) {
        if (change.Get("type") == "chat" && change.Get("message") == "was not effected by grease.") {
            EXPECT_EQ(change.Get("entity_id"), immune.id);
            EXPECT_FALSE(change.Get("rolls")) << "no roll for the immune one";
        }
        if (change.Get("rolls").value_or("").find("Dex save") != std::string::npos) {
            ++saves;
            EXPECT_EQ(change.Get("entity_id"), standing.id);
        }
    }
    EXPECT_EQ(saves, 1);
    // The condition is already on the creature although the test has applied none of the sent
    // records, so the spell changes the target directly as well.
    EXPECT_TRUE(standing.Has({Condition::prone})) << "the failure adds prone";

    const auto places = Placed(*sent, "grease");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->Get("position"), "9,9") << "2 by 2 around (10, 10)";
    EXPECT_EQ(places[0]->Get("save_dc"), std::to_string(hero.GetAbility<Spellcasting>()->SpellSaveDC()));
    const auto effects = Added(*sent, Id(places[0]));
    ASSERT_EQ(effects.size(), 1u) << "the timer is on the slick itself";
    EXPECT_EQ(effects[0]->name, "Grease");
    EXPECT_EQ(effects[0]->totalDuration, 10);
    EXPECT_EQ(effects[0]->durationRemaining, 10);
    // The timer lists the slick it sits on, so the area can end by its own effect. The caster gets
    // no Concentrating effect, which the last check confirms.
    EXPECT_EQ(effects[0]->temporaryEntityIds, Strings{Id(places[0])});
    const auto heroEffects = Added(*sent, hero.id);
    EXPECT_FALSE(AddedOf<Concentrating>(heroEffects));
}

TEST_F(AreaSpellsTest, WebHangsOnlyOverOpenFloorRowByRowAndAllOfItGoesWithTheConcentration) {
    // 4 by 4 around (10, 10) is (8, 8) to (11, 11). Beside a wall on x = 9; no floor at (11, 8).
    for (int32_t x = 0; x < 20; ++x) {
        for (int32_t y = 0; y < 20; ++y) {
            if (x == 11 && y == 8) {
                continue;
            }
            scene.maps.SetBasic({x, y}, x == 9 ? "stone_wall" : "stone_floor", true);
        }
    }
    // Makes sure that the wall piece really obstructs. If it did not, the missing webs on x = 9
    // would say nothing about walls.
    const MapPiece* wall = scene.maps.Get(Square{9, 8});
    ASSERT_TRUE(wall && wall->obstructionType == ObstructionType::obstruct);
    auto web = Make<WebSpellAbility>("Web");
    auto sent = Cast(*web, At({10, 10}));
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Web</i>."}));
    auto webs = Placed(*sent, "web");
    Strings positions;
    for (const ChangeData* each : webs) {
        positions.push_back(each->Get("position").value_or(""));
        EXPECT_EQ(KeysOf(*each),
                  (Strings{"type", "model", "entity_id", "hp", "map_id", "save_dc", "position"}));
    }
    // Of the 16 squares, the four on x = 9 and the one at (11, 8) drop out, which leaves 11. The
    // rows run from low to high y, and x runs within each row: row 8 gives 8 and 10, row 9 gives
    // 8, 10 and 11.
    EXPECT_EQ(positions, (Strings{"8,8", "10,8", "8,9", "10,9", "11,9", "8,10", "10,10", "11,10", "8,11",
                                  "10,11", "11,11"}));

    // Turning the wall into floor and filling the gap opens the whole area, so the second cast has
    // to place all 4 * 4 = 16 webs.
    for (int32_t y = 8; y < 12; ++y) {
        scene.maps.SetBasic({9, y}, "stone_floor", true);
    }
    scene.maps.SetBasic({11, 8}, "stone_floor", true);
    web = Make<WebSpellAbility>("Web");
    sent = Cast(*web, At({10, 10}));
    ASSERT_TRUE(sent);
    // Has to be collected again, because the old pointers led into the records that sent held
    // before it was assigned.
    webs = Placed(*sent, "web");
    ASSERT_EQ(webs.size(), 16u);
    Strings ids;
    for (const ChangeData* each : webs) {
        ids.push_back(Id(each));
    }
    const auto concentrationEffects = Added(*sent, hero.id);
    const auto* concentration = AddedOf<Concentrating>(concentrationEffects);
    ASSERT_NE(concentration, nullptr);
    // Compares whole lists, so the concentration has to name each web, in the order in which they
    // were placed.
    EXPECT_EQ(concentration->temporaryEntityIds, ids);
}

TEST_F(AreaSpellsTest, FogCloudGrowsWithTheCastLevelAndItsAimFollows) {
    struct Case {
        int32_t levelButton;
        std::string cloudSize;
        std::string position;
        int32_t aim;
    };
    // The corner moves with the size. Size 8 starts at 10 - 4 = 6, and size 16, one level higher,
    // starts at 10 - 8 = 2.
    for (const Case& c : {Case{0, "8", "6,6", 8}, Case{1, "16", "2,2", 16}}) {
        auto fog = Make<FogCloudSpellAbility>("Fog Cloud");
        // The steps of Cast are written out here because the targeting options have to be read
        // between the choice of level and the aim, when the aim's area has just taken its new
        // size.
        fog->Plan();
        ASSERT_TRUE(scene.dialog.IsShowing()) << "a wizard 5 has slots of three levels";
        scene.dialog.Press(static_cast<std::size_t>(c.levelButton));
        EXPECT_EQ(fog->TargetingOptions().areaSize, c.aim);
        EXPECT_EQ(fog->TargetingOptions().range, 24) << "the rest stays the catalogue's";
        TargetSelection aim = At({10, 10});
        fog->TargetSelected(&aim);
        const auto sent = scene.TakeSent();
        ASSERT_TRUE(sent);
        const auto places = Placed(*sent, "fog cloud");
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places[0]->Get("name"), "Hero's Fog Cloud");
        EXPECT_EQ(places[0]->Get("cloudSize"), c.cloudSize);
        EXPECT_EQ(places[0]->Get("position"), c.position);
        const auto concentrationEffects = Added(*sent, hero.id);
        const auto* concentration = AddedOf<Concentrating>(concentrationEffects);
        ASSERT_NE(concentration, nullptr);
        EXPECT_EQ(concentration->temporaryEntityIds, Strings{Id(places[0])});
    }
}

TEST_F(AreaSpellsTest, StinkingCloudSitsFourSquaresBelowAndLeftOfTheChosenSquare) {
    auto cloud = Make<StinkingCloud>("Stinking Cloud");
    const auto sent = Cast(*cloud, At({10, 10}));
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Stinking Cloud</i>"}));
    const auto places = Placed(*sent, "stinking cloud");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(KeysOf(*places[0]),
              (Strings{"type", "model", "entity_id", "hp", "map_id", "name", "save_dc", "position"}));
    // Half of the 8 by 8 model is 4, so the corner is at 10 - 4 = 6 and the cloud covers 6 to 13.
    EXPECT_EQ(places[0]->Get("position"), "6,6");
    for (const ChangeData& change : *sent) {
        EXPECT_FALSE(change.Get("type") == "animation") << "no gesture";
    }
}

// The spells work out a corner from the size of their area, so a model of another size would cover
// other squares than the ones meant. Fog cloud is not listed here; its size travels in the record
// as cloudSize.
TEST(AreaSpellModelsTest, EachAreaModelCoversWhatItsSpellPlaces) {
    struct Case {
        const char* model;
        Vector2Int size;
    };
    const ModelCatalogue& catalogue = testing::LogScene::Catalogue();
    for (const Case& c : {Case{"darkness", {6, 6}}, Case{"grease", {2, 2}}, Case{"web", {1, 1}},
                          Case{"spirit guardians", {6, 6}}, Case{"stinking cloud", {8, 8}}}) {
        const ModelTemplate* found = catalogue.Find(c.model);
        ASSERT_NE(found, nullptr) << c.model;
        // A model without a sizeVector counts as 1 by 1, so the web passes with or without one.
        EXPECT_EQ(found->sizeVector.value_or(Vector2Int{1, 1}), c.size) << c.model;
    }
    const ModelTemplate& darkness = *catalogue.Find("darkness");
    EXPECT_EQ(darkness.obstructionType, ObstructionType::never);
    EXPECT_EQ(darkness.visibilityObscuring, VisiblityObscured::heavilyObscures);
}

// Sets the scene for the chooser: a cleric at (2, 2) with a goblin and an orc on neighbouring
// squares, a friend who becomes a played character only when a test gives it a player, and a
// stranger on map "1". The base constructor has already made the hero a wizard, so the levels are
// set again before a spell is made.
class SpiritGuardiansTest : public AreaSpellsTest {
protected:
    SpiritGuardiansTest() {
        Caster(CharacterClassManager::cleric(), 7);
        // The capitals are deliberate: this alignment has to lead to necrotic damage, so "evil"
        // must be recognised whatever its case.
        hero.alignment = "Chaotic EVIL";
    }

    // The caster aims at the creatures around it; the chooser is left open.
    std::shared_ptr<SpiritGuardians> Aim(std::vector<Entity*> around, int32_t levelButton = 0) {
        auto guardians = Make<SpiritGuardians>("Spirit Guardians");
        // Checks on each use that the cast waits. Records left over from an earlier cast would
        // fail this too, so a test has to take them before it aims again.
        EXPECT_EQ(Cast(*guardians, At({2, 2}, std::move(around)), levelButton), std::nullopt)
            << "nothing is sent before the answer";
        return guardians;
    }

    ScreenHost& host = scene.env.scene.Create<ScreenHost>();
    DesignateCreaturesView& chooser = scene.env.scene.Create<DesignateCreaturesView>();
    TestCreature& goblin = Creature("goblin-1", "Goblin", {3, 2});
    TestCreature& orc = Creature("orc-1", "Orc", {1, 1});
    PlayerCharacter& friendFar = scene.Make<PlayerCharacter>("friend-1", "Friend");
    TestCreature& stranger = Creature("stranger-1", "Stranger", {3, 3}, "1");
};

TEST_F(SpiritGuardiansTest, TheChooserSparesTheTickedAndTheCasterAndTheAreaFollowsTheCaster) {
    // The friend is put on the stranger's map. The player is then what sets them apart: the friend
    // is eligible and the stranger is not.
    friendFar.mapId = "1";
    friendFar.player = Player{"p-bo", "Bo"};
    auto guardians = Aim({&hero, &goblin, &orc});
    ASSERT_TRUE(chooser.Shown());
    const EntityChoice& request = *chooser.Request();
    EXPECT_EQ(request.heading, "Spirit Guardians");
    EXPECT_EQ(request.message, "Designate which creatures are excluded from the effects of the spell:");
    EXPECT_EQ(request.confirmText, "Designate");
    EXPECT_TRUE(request.preselectedIds.empty());
    EXPECT_EQ(request.minimum, 0);
    // This is the largest int32_t, so in practice there is no upper limit on the number ticked.
    EXPECT_EQ(request.maximum, 2147483647);
    EXPECT_EQ(request.eligibleIds, (Strings{hero.id, goblin.id, orc.id, friendFar.id}))
        << "the seen creatures and every played character, not the unseen stranger";

    ASSERT_TRUE(chooser.Choose({orc.id}));
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Spirit Guardians</i>."}));
    const auto places = Placed(*sent, "spirit guardians");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(KeysOf(*places[0]), (Strings{"type", "model", "entity_id", "hp", "map_id", "name", "save_dc",
                                           "position", "damage_type", "unaffected_creatures", "level"}));
    // The corner is 2 - 3 = -1 on both axes; it is sent as it is and not cut off at zero.
    EXPECT_EQ(places[0]->Get("position"), "-1,-1") << "6 by 6 around the caster at (2, 2)";
    EXPECT_EQ(places[0]->Get("damage_type"), "Necrotic") << "evil in capitals";
    // The ticked ids come first and the caster is added at the end, joined by a comma.
    EXPECT_EQ(places[0]->Get("unaffected_creatures"), orc.id + "," + hero.id);
    EXPECT_EQ(places[0]->Get("level"), "3");
    const auto effects = Added(*sent, hero.id);
    const auto* concentration = AddedOf<Concentrating>(effects);
    const auto* follow = AddedOf<FollowEffect>(effects);
    ASSERT_TRUE(concentration && follow);
    // One area is listed by two effects on the caster: Concentrating ties it to the concentration,
    // and FollowEffect makes it move along.
    EXPECT_EQ(concentration->temporaryEntityIds, Strings{Id(places[0])});
    EXPECT_EQ(follow->temporaryEntityIds, Strings{Id(places[0])});
    EXPECT_FALSE(guardians->Harmful());
}

TEST_F(SpiritGuardiansTest, TheLevelIsTheCastLevelAndAGoodCasterCallsRadiantSpirits) {
    hero.alignment = "Lawful Good";
    // The returned ability is dropped at once, yet the answer below still has to complete the
    // cast. So the open choice cannot rely on the caller to keep the ability alive.
    Aim({&goblin}, 1);
    ASSERT_TRUE(chooser.Choose({}));
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent);
    const auto places = Placed(*sent, "spirit guardians");
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0]->Get("level"), "4");
    EXPECT_EQ(places[0]->Get("damage_type"), "Radiant");
    EXPECT_EQ(places[0]->Get("unaffected_creatures"), hero.id) << "the caster, though not ticked";
}

TEST_F(SpiritGuardiansTest, AnAnswerAfterTheCasterOrATargetLeftUsesOnlyWhatIsStillThere) {
    Aim({&goblin, &orc});
    // The id is copied before the deletion; afterwards orc refers to an entity that is gone, so
    // the rest of the test leaves it alone.
    const std::string orcId = orc.id;
    scene.open.models.DeleteEntity(orcId);
    ASSERT_TRUE(chooser.Choose({}));
    const auto sent = scene.TakeSent();
    ASSERT_TRUE(sent) << "the cast goes on without the orc";
    EXPECT_EQ(Placed(*sent, "spirit guardians").size(), 1u);

    Aim({&goblin});
    scene.open.models.DeleteEntity(hero.id);
    // The chooser still accepts the answer; it is the cast that finds no caster and sends nothing.
    // Only the return value and the sent records are checked, since hero can no longer be read.
    EXPECT_TRUE(chooser.Choose({goblin.id}));
    EXPECT_EQ(scene.TakeSent(), std::nullopt) << "the caster has left";
}

} // namespace
} // namespace talemoot
