/*
 * Checks the character itself: experience and levels, worn and wielded items, armour class, the
 * ability list and the saved record. Nearly all changes to the equipment go through Apply, which
 * builds the kind of record that a synced change brings and hands it to the hero. Items are found
 * by their ids, so they must be made before a record names them. Fields set directly do not
 * refresh the built abilities; the tests apply an empty record where that matters. Refused changes
 * leave the hero as it was and are compared through the environment's reports, which add up over a
 * test.
 */
#include "rules/PlayerCharacter.h"

#include "board/ModelCatalogue.h"
#include "engine/Renderer.h"
#include "features/BarbarianAbilities.h"
#include "features/FighterAbilities.h"
#include "play/CreatureEffects.h"
#include "play/SpellEffects.h"
#include "play/WeaponAttack.h"
#include "rules/Armor.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/Race.h"
#include "rules/Shield.h"
#include "rules/Weapon.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class PlayerCharacterTest : public ::testing::Test {
protected:
    template <typename T> T& Make(const std::string& id, const std::string& name) {
        return scene.Make<T>(id, name);
    }
    // Runs a single key and value through the same method that applies whole records.
    void Apply(std::string_view key, std::string_view value) {
        hero.UpdateProperties(testing::LogScene::Modify(hero.id, key, value));
    }
    static ClassLevel Level(const CharacterClass* ofClass, int32_t level) {
        ClassLevel classLevel(*ofClass);
        classLevel.SetLevel(level);
        return classLevel;
    }
    Weapon& MakeWeapon(const std::string& id, const std::string& name, int32_t longRange, bool thrown) {
        Weapon& weapon = Make<Weapon>(id, name);
        // The hands slot is what lets an item be wielded and shown in the right or left hand.
        weapon.slot = Equipment::Slot::hands;
        weapon.longRange = longRange;
        // A thrown weapon gets a ranged attack besides its melee one.
        weapon.thrown = thrown;
        return weapon;
    }

    testing::LogScene scene;
    // Created before the hero, in declaration order, and after the scene that both are made in.
    CharacterClassManager& classes = scene.env.scene.Create<CharacterClassManager>();
    PlayerCharacter& hero = Make<PlayerCharacter>("hero-1", "Hero");
};

TEST_F(PlayerCharacterTest, APlayerCharacterIsMadeFriendly) {
    EXPECT_TRUE(hero.friendly);
    EXPECT_EQ(hero.Save().Get("friendly"), "True");
}

TEST_F(PlayerCharacterTest, ExperienceGivesLevelsByTheAdvancementTable) {
    // The pairs stand on both sides of a threshold: 299 is still level 1 and 300 is level 2.
    // Negative points give level 0, and anything past 355000 stays at 20.
    const std::vector<std::pair<int32_t, int32_t>> levels{{-1, 0},      {0, 1},       {299, 1},     {300, 2},
                                                          {354999, 19}, {355000, 20}, {2000000, 20}};
    for (const auto& [points, level] : levels) {
        EXPECT_EQ(PlayerCharacter::LevelForXp(points), level) << points;
    }

    hero.classLevels = {Level(CharacterClassManager::fighter(), 4)};
    struct Case {
        int32_t xp;
        bool once;
        bool twice;
    };
    // From level 4 the next thresholds are 6500 and 14000; reaching the second allows two levels
    // at once, and both limits are inclusive.
    for (const Case& each : {Case{6499, false, false}, Case{6500, true, false}, Case{14000, true, true}}) {
        hero.xp = each.xp;
        EXPECT_EQ(hero.CanLevelUp(), each.once) << each.xp;
        EXPECT_EQ(hero.CanLevelUpTwice(), each.twice) << each.xp;
    }

    hero.classLevels = {Level(CharacterClassManager::fighter(), 3)};
    hero.xp = 3000;
    EXPECT_EQ(hero.XPNeededToLevelUp(), 2700);
    // With 3000 points the 2700 for level 4 are already passed, and the difference stops at 0
    // instead of going negative.
    EXPECT_EQ(hero.XPNeededToLevelUpDiff(), 0);
    // 15 + 5 is level 20 in total, where no further level exists. The huge number returned keeps
    // any normal amount of points below it.
    hero.classLevels = {Level(CharacterClassManager::fighter(), 15),
                        Level(CharacterClassManager::wizard(), 5)};
    EXPECT_EQ(hero.XPNeededToLevelUp(), 999999999);
}

TEST_F(PlayerCharacterTest, AFullSlotRefusesTheNextItemAndKeepsWhatItHolds) {
    Make<Armor>("mail-1", "Chain Mail");
    Make<Armor>("mail-2", "Plate");
    Apply("equip", "mail-1");
    Apply("equip", "mail-2");
    // The first armour stays on; a newcomer never pushes out what fills the slot.
    EXPECT_EQ(hero.CurrentArmor()->id, "mail-1");
    EXPECT_EQ(hero.equipment.size(), 1u);

    // One ring more than the slot takes: ten are worn and the eleventh is reported.
    for (int ring = 1; ring <= 11; ++ring) {
        Make<Equipment>("ring-" + std::to_string(ring), "Ring").slot = Equipment::Slot::rings;
        Apply("equip", "ring-" + std::to_string(ring));
    }
    EXPECT_EQ(hero.EquipmentInSlot(Equipment::Slot::rings).size(), 10u);
    EXPECT_EQ(scene.env.Reports(), (Strings{"Can't equip Plate slot already contains: 1 items",
                                            "Can't equip Ring slot already contains: 10 items"}));
}

TEST_F(PlayerCharacterTest, AnItemAlreadyEquippedIsReportedAndNeverListedTwice) {
    Make<Equipment>("ring-1", "Ring").slot = Equipment::Slot::rings;
    Apply("equip", "ring-1");
    Apply("equip", "ring-1");
    // A full list is checked against what is worn as well, so both mentions of the ring are
    // reported, making three with the equip before.
    Apply("equipment", "ring-1,ring-1");
    EXPECT_EQ(hero.equipment.size(), 1u);
    EXPECT_EQ(scene.env.Reports(),
              (Strings{"Ring is already equipped", "Ring is already equipped", "Ring is already equipped"}));

    // One record that equips and unequips leaves the item unequipped.
    Make<Equipment>("ring-2", "Ring").slot = Equipment::Slot::rings;
    // The equip is handled before the unequip, whatever the record means to say first. The reports
    // below contain no entry for this pair.
    ChangeData both = testing::LogScene::Modify(hero.id, "equip", "ring-2");
    both.Set("unequip", "ring-2");
    hero.UpdateProperties(both);
    EXPECT_EQ(hero.equipment.size(), 1u);

    // Four ways to fail: an id that nothing has, an item that is not worn, and a thing that is no
    // equipment, tried both ways. Each leaves its own message and the hero's list untouched.
    Apply("equip", "ghost-1");
    Apply("unequip", "ring-2");
    Make<Entity>("rock-1", "Rock");
    Apply("equip", "rock-1");
    Apply("unequip", "rock-1");
    EXPECT_EQ(scene.env.Reports(),
              (Strings{"Ring is already equipped", "Ring is already equipped", "Ring is already equipped",
                       "Can't equip ghost-1 - couldn't find item", "Can't unequip Ring - not equipped",
                       "Can't equip Rock - not equipment.  This may be the result of an outdated client.",
                       "Can't unequip Rock - not equipment. This may be the result of an outdated client."}));
}

TEST_F(PlayerCharacterTest, AnEquippedItemDeletedWithoutItsUnequipLeavesTheEquipmentAndTheHand) {
    engine::SceneObject& right = scene.env.scene.Create<engine::SceneObject>("RightHandItem");
    right.SetParent(&hero);
    // The hand object was added after the hero was made, so the hero is told of a model change,
    // with itself as the old one, to look for its hands again.
    hero.OnModelChange(hero);
    MakeWeapon("sword-1", "Sword", 0, false);
    Make<Equipment>("ring-1", "Ring").slot = Equipment::Slot::rings;
    Apply("equip", "sword-1");
    Apply("equip", "ring-1");
    ASSERT_EQ(hero.rightHandEquipment->id, "sword-1");

    // A peer's or an older app's delete, with no unequip before it.
    ChangeData remove;
    remove.Set("type", "delete");
    remove.Set("entity_id", "sword-1");
    scene.open.models.ProcessDelete(nullptr, remove);
    // The object goes at the end of the frame.
    scene.env.Frames(1);
    ASSERT_EQ(scene.open.models.GetEntity("sword-1"), nullptr);
    // The hero must drop its pointers to the item; otherwise the next look at the hand or the next
    // Save would read an object that is gone.
    EXPECT_EQ(hero.rightHandEquipment, nullptr);
    EXPECT_FALSE(right.ActiveSelf());
    ASSERT_EQ(hero.equipment.size(), 1u);
    EXPECT_EQ(hero.equipment.front()->id, "ring-1");
    // The deleted id must not be saved either, or a reader of the record would look for an item
    // that no longer exists.
    EXPECT_EQ(hero.Save().Get("equipment"), "ring-1");
}

TEST_F(PlayerCharacterTest, WeaponsAreWieldedRightThenLeftAndShownOnTheHands) {
    engine::SceneObject& right = scene.env.scene.Create<engine::SceneObject>("RightHandItem");
    // Another naming style than the right hand's; the hero recognises both.
    engine::SceneObject& left = scene.env.scene.Create<engine::SceneObject>("item.l");
    right.SetParent(&hero);
    left.SetParent(&hero);
    // Hidden at first, so that being active later is the result of the equipping.
    right.SetActive(false);
    left.SetActive(false);
    hero.OnModelChange(hero);
    ASSERT_EQ(hero.rightHandItem, &right);
    ASSERT_EQ(hero.leftHandItem, &left);

    Weapon& sword = MakeWeapon("sword-1", "Sword", 0, false);
    sword.rightHandAttachLocation = {0, 0.1f, 0};
    sword.rightHandAttachRotation = {0, 90, 0};
    MakeWeapon("axe-1", "Axe", 0, false);
    MakeWeapon("mace-1", "Mace", 0, false);
    Apply("equip", "sword-1");
    Apply("equip", "axe-1");
    EXPECT_EQ(hero.rightHandEquipment, &sword);
    EXPECT_EQ(hero.leftHandEquipment->id, "axe-1");
    EXPECT_EQ(hero.GetSlot(sword), &right);
    // The weapon's attach values are copied to the hand object, where the middle component of the
    // rotation becomes the yaw.
    EXPECT_EQ(right.transform.localPosition.Get(), (engine::Vector3{0, 0.1f, 0}));
    EXPECT_EQ(right.transform.yaw.Get(), 90);
    EXPECT_TRUE(right.ActiveSelf());
    EXPECT_TRUE(left.ActiveSelf());

    // Two weapons fill the two hands, so a third is refused.
    Apply("equip", "mace-1");
    EXPECT_EQ(scene.env.Reports(), (Strings{"Can't equip Mace slot already contains: 2 items"}));

    Apply("unequip", "sword-1");
    EXPECT_FALSE(right.ActiveSelf());
    EXPECT_TRUE(left.ActiveSelf());
    // The right hand becomes empty and the axe stays in the left; nothing moves over.
    EXPECT_EQ(hero.rightHandEquipment, nullptr);
    EXPECT_EQ(hero.GetSlot(sword), nullptr);
}

TEST_F(PlayerCharacterTest, TheCatalogueCharactersShowAWieldedItemOnEitherPairOfHandNames) {
    const ModelCatalogue& catalogue = testing::LogScene::Catalogue();
    auto& dagger = static_cast<Weapon&>(catalogue.Find("dagger")->Make(scene.env.scene));
    // The id has to be set before registering, as the equip record finds the dagger by it.
    dagger.id = "dagger-1";
    scene.open.models.Register(dagger);
    for (const char* model : {"adventurer", "traveller"}) {
        auto* character = dynamic_cast<PlayerCharacter*>(&catalogue.Find(model)->Make(scene.env.scene));
        ASSERT_NE(character, nullptr) << model;
        ASSERT_NE(character->rightHandItem, nullptr) << model;
        ASSERT_NE(character->leftHandItem, nullptr) << model;
        EXPECT_FALSE(character->rightHandItem->ActiveSelf());
        // The record goes straight to the character, so its empty entity id plays no part.
        character->UpdateProperties(testing::LogScene::Modify("", "equip", dagger.id));
        EXPECT_TRUE(character->rightHandItem->ActiveSelf()) << model;
        const auto* shown = character->rightHandItem->GetComponent<engine::MeshFilter>();
        const auto* own = dagger.MF();
        ASSERT_TRUE(shown && own);
        // Same mesh object, not an equal copy: the hand borrows the dagger's mesh to show it.
        EXPECT_EQ(shown->sharedMesh.get(), own->sharedMesh.get()) << model;
        // A single weapon goes to the right hand, so the left one remains hidden.
        EXPECT_FALSE(character->leftHandItem->ActiveSelf());
    }
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(PlayerCharacterTest, WeaponAttacksComeFirstRangedBeforeMeleeAndAnyRecordDropsTheList) {
    MakeWeapon("dagger-1", "Dagger", 12, true);
    MakeWeapon("bow-1", "Longbow", 120, false);
    Apply("equip", "dagger-1");
    Apply("equip", "bow-1");
    // Holding this copy keeps the first ability objects alive, so the comparisons of pointers
    // below cannot be fooled by a reused address.
    const auto abilities = hero.Abilities();
    Strings attacks;
    // Four entries are read to show that three attacks come first and something else follows: two
    // for the thrown dagger, one for the bow.
    for (std::size_t i = 0; i < 4; ++i) {
        const auto* attack = dynamic_cast<const WeaponAttack*>(abilities[i].get());
        attacks.push_back(attack ? attack->Name() + " " + EnumName(attack->attackType) : "other");
    }
    EXPECT_EQ(attacks, (Strings{"Dagger Ranged", "Dagger Melee", "Longbow Ranged", "other"}));
    EXPECT_EQ(abilities.size(), 3 + hero.BaseAbilities().size() + Race::human.abilities.size());
    // Asking twice gives the same objects, so the list is kept between calls. A record drops it
    // even when it only changes the experience.
    EXPECT_EQ(hero.Abilities()[0], abilities[0]);

    Apply("xp", "10");
    EXPECT_NE(hero.Abilities()[0], abilities[0]);
}

TEST_F(PlayerCharacterTest, ProficiencyTextsIgnoreCaseButItemsMatchExactly) {
    Weapon& sword = Make<Weapon>("sword-1", "Longsword");
    sword.type = Weapon::Type::martial;
    sword.proficencyName = "longsword";
    const Equipment& lamp = Make<Equipment>("lamp-1", "Lamp");
    hero.proficiencies = {"Longsword"};
    EXPECT_TRUE(hero.Proficient(std::string_view("longsword")));
    // The list says "Longsword" and the weapon "longsword". Asked by text that is a match, asked
    // by item it is not.
    EXPECT_FALSE(hero.Proficient(&sword));
    // Plain equipment needs no proficiency.
    EXPECT_TRUE(hero.Proficient(&lamp));

    struct Case {
        Strings list;
        bool proficient;
    };
    // A weapon is covered by its name, by the name with an s, or by its type followed by
    // "weapons"; another type does not help.
    for (const Case& each : {Case{{"longswords"}, true}, Case{{"longsword"}, true},
                             Case{{"martial weapons"}, true}, Case{{"simple weapons"}, false}}) {
        EXPECT_EQ(PlayerCharacter::Proficient(&sword, each.list), each.proficient) << each.list.front();
    }
    Armor& mail = Make<Armor>("mail-1", "Chain Mail");
    mail.type = Armor::Type::heavy;
    const Shield& shield = Make<Shield>("shield-1", "Shield");
    EXPECT_TRUE(PlayerCharacter::Proficient(&mail, {"heavy armor"}));
    EXPECT_FALSE(PlayerCharacter::Proficient(&mail, {"Heavy armor"}));
    EXPECT_TRUE(PlayerCharacter::Proficient(&shield, {"shields"}));
    // Unlike the lamp, a shield does need its entry, so an empty list refuses it.
    EXPECT_FALSE(PlayerCharacter::Proficient(&shield, {}));
}

TEST_F(PlayerCharacterTest, ArmourClassFromArmourDexterityFeaturesAndEffects) {
    hero.dexterity = 14;
    EXPECT_EQ(hero.AC(), 12);
    hero.effects.push_back(std::make_unique<MageArmor>());
    // Mage armour starts from 13 instead of 10: 13 + 2 = 15.
    EXPECT_EQ(hero.AC(), 15);

    // Unarmoured defence counts Constitution only without the spell.
    hero.constitution = 16;
    hero.classLevels = {Level(CharacterClassManager::barbarian(), 1)};
    hero.UpdateProperties(ChangeData());
    ASSERT_TRUE(hero.HasAbility(BarbarianAbilities::unarmoredDefense));
    // Still 15, as the spell's 13 + 2 takes no Constitution; with it the result would be 18. Once
    // the effect is gone the feature counts, 10 + 2 + 3, which happens to give 15 as well.
    EXPECT_EQ(hero.AC(), 15);
    hero.effects.clear();
    EXPECT_EQ(hero.AC(), 15);

    Armor& breastplate = Make<Armor>("plate-1", "Breastplate");
    breastplate.type = Armor::Type::medium;
    breastplate.ac = 14;
    hero.dexterity = 18;
    Apply("equip", "plate-1");
    // Medium armour takes at most 2 from Dexterity, so 14 + 4 becomes 14 + 2 = 16.
    EXPECT_EQ(hero.AC(), 16);
    Apply("unequip", "plate-1");

    hero.classLevels = {Level(CharacterClassManager::fighter(), 1)};
    Armor& mail = Make<Armor>("mail-1", "Chain Mail");
    mail.type = Armor::Type::heavy;
    mail.ac = 18;
    // A negative modifier shows that heavy armour ignores Dexterity both ways: the value stays 18,
    // not 17.
    hero.dexterity = 8;
    Apply("equip", "mail-1");
    EXPECT_EQ(hero.AC(), 18);
    ClassLevel defense = Level(CharacterClassManager::fighter(), 1);
    defense.variables.Set(FighterAbilities::fightingStyle.name, "Defense");
    hero.classLevels = {defense};
    // Needed for the fighting style to be noticed, since the class levels were assigned directly.
    hero.UpdateProperties(ChangeData());
    EXPECT_EQ(hero.AC(), 19);
    Shield& shield = Make<Shield>("shield-1", "Shield");
    shield.slot = Equipment::Slot::hands;
    shield.ac = 2;
    Apply("equip", "shield-1");
    hero.effects.push_back(std::make_unique<ShieldOfFaithEffect>());
    // 18 from the mail, 1 from Defense, 2 from the shield and 2 from the effect make 23.
    EXPECT_EQ(hero.AC(), 23);
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(PlayerCharacterTest, ProficiencyBonusAndHitDiceFollowTheClassLevels) {
    const std::vector<std::pair<int32_t, int32_t>> bonuses{{0, 2}, {4, 2},  {5, 3},  {8, 3},
                                                           {9, 4}, {16, 5}, {17, 6}, {20, 6}};
    for (const auto& [levels, bonus] : bonuses) {
        hero.classLevels.clear();
        // Level 0 stands for a character without classes, which still has a bonus of 2.
        if (levels > 0) {
            hero.classLevels = {Level(CharacterClassManager::fighter(), levels)};
        }
        EXPECT_EQ(hero.ProficiencyBonus(), bonus) << levels;
    }
    hero.classLevels = {Level(CharacterClassManager::fighter(), 3),
                        Level(CharacterClassManager::wizard(), 2)};
    // One die for each level, class by class in the order they are held: three 10s for the
    // fighter, two 6s for the wizard.
    EXPECT_EQ(hero.HitDice(), (std::vector<int32_t>{10, 10, 10, 6, 6}));
}

TEST_F(PlayerCharacterTest, ASavedRecordGivesAFreshCharacterTheSameFields) {
    Make<Equipment>("ring-1", "Ring").slot = Equipment::Slot::rings;
    Apply("equip", "ring-1");
    hero.xp = 950;
    hero.deathSaveSuccess = 1;
    hero.deathSaveFailure = 2;
    hero.stable = true;
    hero.extraAttacks = 1;
    hero.proficiencies = {"stealth", "light armor"};
    hero.race = &Race::dwarf;
    // The wizard is put first on purpose, against the order of the class table, to show which
    // order the reader of a record ends up with.
    hero.classLevels = {Level(CharacterClassManager::wizard(), 2),
                        Level(CharacterClassManager::fighter(), 1)};
    const ChangeData saved = hero.Save();

    PlayerCharacter& copy = Make<PlayerCharacter>("hero-2", "Copy");
    copy.UpdateProperties(saved);
    EXPECT_EQ(copy.xp, 950);
    EXPECT_EQ(copy.deathSaveSuccess, 1);
    EXPECT_EQ(copy.deathSaveFailure, 2);
    // The pending counter is set with the stored one, so both agree after loading.
    EXPECT_EQ(copy.newDeathSaveFailure, 2);
    EXPECT_TRUE(copy.stable);
    EXPECT_EQ(copy.extraAttacks, 1);
    EXPECT_EQ(copy.proficiencies, hero.proficiencies);
    EXPECT_EQ(copy.race, &Race::dwarf);
    // Compares pointers: the copy finds the very same ring by its id and does not make a new one.
    EXPECT_EQ(copy.equipment, hero.equipment);
    ASSERT_EQ(copy.classLevels.size(), 2u);
    // The class table's order: fighter before wizard.
    EXPECT_EQ(copy.classLevels[0].ToString(), "Fighter:level:1");
    EXPECT_EQ(copy.classLevels[1].ToString(), "Wizard:level:2");

    // A class level that holds nothing leaves the one there; a new class is appended.
    Apply("Wizard", "none");
    EXPECT_EQ(hero.classLevels[0].ToString(), "Wizard:level:2");
    Apply("Rogue", "level:1");
    EXPECT_EQ(hero.classLevels.back().ToString(), "Rogue:level:1");
    EXPECT_EQ(hero.classLevels.size(), 3u);
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(PlayerCharacterTest, IndomitableRerollsAFailedSaveButNeverOneThatFailedAutomatically) {
    hero.classLevels = {Level(CharacterClassManager::fighter(), 9)};
    hero.UpdateProperties(ChangeData());
    testing::ScriptedRandom random;
    std::vector<ChangeData> changes;

    hero.conditions.Insert(Condition::paralyzed);
    // Both sets are kept alike, as the pending conditions would otherwise differ from the applied
    // ones.
    hero.newConditions = hero.conditions;
    random.QueueInts({18});
    // An 18 would beat 10, but paralysis fails a Dexterity save outright. No use may be spent on
    // it, so no change is recorded.
    EXPECT_FALSE(hero.RollSave(AbilityType::Dexterity, std::nullopt, 10, changes).Success());
    EXPECT_TRUE(changes.empty());

    hero.conditions.Erase(Condition::paralyzed);
    hero.newConditions = hero.conditions;
    // The 3 fails against 10 and the 15 is the reroll, which is the result returned to the caller.
    random.QueueInts({3, 15});
    const SavingThrow again = hero.RollSave(AbilityType::Dexterity, std::nullopt, 10, changes);
    EXPECT_TRUE(again.Success());
    ASSERT_EQ(changes.size(), 2u);
    // The raised counter is recorded before the chat line, and the hero's save has already used
    // the new roll by then.
    EXPECT_EQ(changes[0].Get("Fighter"), "level:9;Indomitable:1");
    EXPECT_EQ(changes[1].Get("message"), "used Indomitable to reroll.");
}

TEST_F(PlayerCharacterTest, HeavyArmourSlowsAWearerBelowItsStrength) {
    Armor& plate = Make<Armor>("plate-1", "Plate");
    plate.minStrength = 15;
    Apply("equip", "plate-1");
    hero.strength = 14;
    // One point short of 15 costs 2 squares, 6 down to 4; strength equal to the minimum is enough
    // to avoid it.
    EXPECT_EQ(hero.Speed(), 4);
    hero.strength = 15;
    EXPECT_EQ(hero.Speed(), 6);
}

} // namespace
} // namespace talemoot
