/*
 * Builds each creature of the model catalogue in a test scene and checks that the monster which
 * comes out carries the numbers, abilities and mesh its entry calls for. The tests look models up
 * by name through one fixture helper, which makes an entity in the fixture's scene and hands it
 * back as a monster. From there they compare statistics with tables, turn stat block entries into
 * ability objects and inspect the concrete class and fields of the result. The last tests leave
 * the good path: one makes a goblin model as another entity class, the other feeds broken entries
 * to the catalogue reader and expects one problem for each.
 */
#include "board/MonsterTemplate.h"

#include "board/AnimationContent.h"
#include "board/EntityClasses.h"
#include "board/ModelCatalogue.h"
#include "board/ModelTemplate.h"
#include "engine/Renderer.h"
#include "features/ElementalBreath.h"
#include "features/MonsterAbilities.h"
#include "features/MonsterAbility.h"
#include "features/MonsterAttacks.h"
#include "platform/ContentFolder.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "rules/Skill.h"
#include "support/LogScene.h"
#include "util/Units.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::LogScene;

// Asks whether an ability is a T. Classes derived from T answer true as well, so a case that must
// rule out a subclass needs its own lambda, as the snake's bite below does.
template <typename T> bool Is(const Ability& ability) {
    return dynamic_cast<const T*>(&ability) != nullptr;
}

// Gives each test a fresh scene, while the catalogue is reached through a static call and does not
// belong to the fixture.
class MonsterTemplateTest : public ::testing::Test {
protected:
    // Finds the model and makes one instance in the fixture's scene. The cast is to a reference,
    // so a model that makes something other than a Monster throws and fails the test instead of
    // yielding a null. Each call makes another entity, so changes to one result do not show in the
    // next.
    Monster& Made(std::string_view model) {
        const ModelTemplate* found = LogScene::Catalogue().Find(model);
        EXPECT_NE(found, nullptr) << model;
        return dynamic_cast<Monster&>(found->Make(scene.env.scene));
    }

    LogScene scene;
};

TEST_F(MonsterTemplateTest, TheCataloguesMonstersComeWithTheirStatBlocks) {
    const ModelCatalogue& catalogue = LogScene::Catalogue();
    // A catalogue with problems stops the test here, because entries left out would only show up
    // later as models that cannot be found. The streamed text is evaluated only on failure, so
    // front() is not called on an empty list.
    ASSERT_TRUE(catalogue.problems.empty()) << catalogue.problems.front();
    // One row for each model, with the values expected after Make. Speed is given in squares, not
    // feet. The challenge ratings can be compared exactly as floats because 0.125, 0.25 and 0.5
    // have exact binary forms.
    const struct {
        std::string model;
        Size size;
        int32_t hp;
        int32_t ac;
        int32_t hitDice;
        float cr;
        int32_t squares;
        int32_t xp;
    } cases[] = {
        {"goblin", Size::small, 7, 15, 2, 0.25f, 6, 50},
        {"hobgoblin", Size::medium, 11, 18, 2, 0.5f, 6, 100},
        {"bugbear", Size::medium, 27, 16, 5, 1, 6, 200},
        {"orc", Size::medium, 15, 13, 2, 0.5f, 6, 100},
        {"ogre", Size::large, 59, 11, 7, 2, 8, 450},
        {"wolf", Size::medium, 11, 13, 2, 0.25f, 8, 50},
        {"brown bear", Size::large, 34, 11, 4, 1, 8, 200},
        {"owlbear", Size::large, 59, 13, 7, 3, 8, 700},
        {"giant rat", Size::small, 7, 12, 2, 0.125f, 6, 25},
        {"giant spider", Size::large, 26, 14, 4, 1, 6, 200},
        {"skeleton", Size::medium, 13, 13, 2, 0.25f, 6, 50},
        {"zombie", Size::medium, 22, 8, 3, 0.25f, 4, 50},
        {"giant poisonous snake", Size::medium, 11, 14, 2, 0.25f, 6, 50},
        {"giant centipede", Size::small, 4, 13, 1, 0.25f, 6, 50},
        {"kobold", Size::small, 5, 12, 2, 0.125f, 6, 25},
        {"hell hound", Size::medium, 45, 15, 7, 3, 10, 700},
        {"red dragon wyrmling", Size::medium, 75, 17, 10, 4, 12, 1100},
        {"blue dragon wyrmling", Size::medium, 52, 17, 8, 3, 12, 700},
    };
    // Collects mesh names over the whole loop, so that two models sharing a mesh can be noticed.
    std::set<std::string> meshes;
    for (const auto& c : cases) {
        Monster& monster = Made(c.model);
        EXPECT_EQ(monster.category, "monsters") << c.model;
        EXPECT_EQ(monster.size, c.size) << c.model;
        // A new monster starts unhurt: the maximum, the current and the new hit points all equal
        // the table's value.
        EXPECT_EQ(monster.hpMax, c.hp) << c.model;
        EXPECT_EQ(monster.hp, c.hp) << c.model;
        EXPECT_EQ(monster.newHp, c.hp) << c.model;
        EXPECT_EQ(monster.AC(), c.ac) << c.model;
        EXPECT_EQ(monster.numHitDice, c.hitDice) << c.model;
        EXPECT_EQ(monster.cr, c.cr) << c.model;
        EXPECT_EQ(monster.BaseSpeed(), c.squares) << c.model;
        EXPECT_EQ(monster.XPValue(), c.xp) << c.model;
        EXPECT_FALSE(monster.friendly) << c.model;
        EXPECT_TRUE(Monster::ValidateSpeedString(monster.speedString)) << c.model;
        // The hit points are the hit dice's average with the constitution modifier of each.
        const std::vector<int32_t> dice = monster.HitDice();
        // A die of n sides averages (n + 1) / 2, so the sum of the sides plus the number of dice,
        // halved, is the average of the whole roll. Three eight-sided dice give (24 + 3) / 2 = 13
        // with the remainder dropped, and a constitution modifier of 3 adds 9, which makes the
        // zombie's 22. The halving must come after the summing, or the remainder would be lost
        // once for each die.
        const int32_t average = std::accumulate(dice.begin(), dice.end(), 0) + c.hitDice;
        EXPECT_EQ(average / 2 + c.hitDice * Character::ModifierFor(monster.constitution), c.hp) << c.model;
        // Every entry goes into a record and comes back the same.
        ChangeData record = monster.Save();
        EXPECT_EQ(record.GetMonsterAbilities("abilities"), monster.abilities) << c.model;
        EXPECT_FALSE(monster.abilities.empty()) << c.model;

        // A token of its own that fills its footprint: two squares a side for a large one.
        const int32_t side = c.size == Size::large ? 2 : 1;
        EXPECT_EQ(monster.ActualSize(), engine::Vector2Int(side, side)) << c.model;
        // Exactly one renderer is required before the first is indexed.
        ASSERT_EQ(monster.renderers.size(), 1u) << c.model;
        const auto* filter = monster.renderers[0]->Object().GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr) << c.model;
        // insert reports false for a name that is already in the set, so a model that borrows
        // another's mesh fails here.
        EXPECT_TRUE(meshes.insert(filter->sharedMesh->name).second) << c.model;
        EXPECT_GT(filter->sharedMesh->parts.size(), 5u) << c.model;
        const float footprint = Units::FT2M(side);
        // Width and depth must each reach at least 90% of the footprint and not pass its edge.
        // Height, the y extent, is left free.
        for (const float extent : {filter->sharedMesh->bounds.size.x, filter->sharedMesh->bounds.size.z}) {
            EXPECT_GE(extent, 0.9f * footprint) << c.model;
            EXPECT_LE(extent, 1.0f * footprint) << c.model;
        }
    }
    // Checked once after the loop, so a report raised while making any of the models fails the
    // test.
    EXPECT_TRUE(scene.env.Reports().empty());
}

// Goes through every monster in the catalogue, not just a list, so a new model is covered without
// touching this test. The table further down then checks chosen entries for the exact class and
// values they should become.
TEST_F(MonsterTemplateTest, EveryStatBlockEntryReadsAsItsAbilityAndEachBreathHasItsAnimation) {
    const AnimationContent looks = AnimationContent::Load(platform::ContentFolder() / "animations.json");
    std::vector<std::string> breaths;
    for (const auto& model : LogScene::Catalogue().models) {
        if (model->category != "monsters") {
            continue;
        }
        Monster& monster = Made(model->model);
        for (const MonsterAbility& entry : monster.abilities) {
            // The ability is built for the monster that owns the entry, and a null result means no
            // reader took the entry's text.
            const std::shared_ptr<Ability> ability = entry.GetAbility(monster);
            EXPECT_NE(ability, nullptr) << model->model << ": " << entry.name;
            if (const auto breath = std::dynamic_pointer_cast<ElementalBreath>(ability)) {
                // The name is put together from the damage type, the word Breath and the area
                // size: Fire with 15 gives FireBreath15. An effect in animations.json has to bear
                // exactly that name.
                const std::string animation =
                    EnumName(breath->damageType) + "Breath" + std::to_string(breath->areaSize);
                EXPECT_NE(std::ranges::find(looks.effects, animation, &engine::NodeTemplate::name),
                          looks.effects.end())
                    << model->model << ": " << entry.name << " plays " << animation
                    << ", which is no animation";
                breaths.push_back(animation);
            }
        }
    }
    // Compares order and repeats too. Two entries share FireBreath15, and the names follow the
    // order of the catalogue's models, so adding a breath or moving a model changes this list.
    EXPECT_EQ(breaths, (std::vector<std::string>{"FireBreath15", "FireBreath15", "LightningBreath30"}));

    // The entries whose texts carry a rider, a trait or an area reach the reader meant for them.
    const struct {
        std::string model;
        std::string entry;
        std::function<bool(const Ability&)> reads;
    } cases[] = {
        {"wolf", "Bite", Is<KnockProneAttack>},
        {"giant spider", "Bite", Is<ParalyzingPoisonAttack>},
        {"giant poisonous snake", "Bite",
         [](const Ability& a) {
             const auto* bite = dynamic_cast<const MonsterAdditionalSavedDamageAttack*>(&a);
             // The paralyzing kind is excluded by name, since a plain cast to the saved damage
             // class would also accept any subclass of it.
             return bite && !dynamic_cast<const ParalyzingPoisonAttack*>(&a) && bite->range == 2 &&
                    bite->savedDamageType == DamageType::Poison &&
                    bite->saveType == AbilityType::Constitution;
         }},
        {"giant centipede", "Bite", Is<PoisonedConditionAttack>},
        {"hell hound", "Bite",
         [](const Ability& a) {
             const auto* bite = dynamic_cast<const MonsterBasicAttack*>(&a);
             return bite && bite->additionalDamageDiceCount == 2 &&
                    bite->additionalDamageType == DamageType::Fire;
         }},
        {"bugbear", "Javelin",
         [](const Ability& a) {
             // This cast is to a reference, so an ability of another class throws here, where the
             // pointer casts of the other rows return false.
             return dynamic_cast<const MonsterBasicAttack&>(a).Type() == AttackType::Melee;
         }},
        {"bugbear", "Thrown Javelin",
         [](const Ability& a) {
             const auto* javelin = dynamic_cast<const MonsterBasicAttack*>(&a);
             // The thrown javelin is an entry of its own beside the melee one, with a normal range
             // of 6 and a long range of 24.
             return javelin && javelin->Type() == AttackType::Ranged && javelin->range == 6 &&
                    javelin->longRange == 24;
         }},
        {"red dragon wyrmling", "Fire Breath (Recharge 5-6)",
         [](const Ability& a) {
             const auto* breath = dynamic_cast<const ElementalBreath*>(&a);
             // The recharge note belongs to the entry's name but not to the ability's: "Fire
             // Breath (Recharge 5-6)" becomes "Fire Breath" with 5, the low end, as the roll it
             // recharges on. The targeting size is 3 where the animation name carries 15, so five
             // feet make one unit.
             return breath && breath->Name() == "Fire Breath" && breath->rechargeOn == 5 &&
                    breath->TargetingOptions().areaType == TargetOptions::AreaType::cone &&
                    breath->TargetingOptions().areaSize == 3;
         }},
        {"blue dragon wyrmling", "Lightning Breath (Recharge 5-6)",
         [](const Ability& a) {
             const auto* breath = dynamic_cast<const ElementalBreath*>(&a);
             // The line has a length of 6, matching the 30 in its animation name, and a second
             // size of 1 for its width.
             return breath && breath->TargetingOptions().areaType == TargetOptions::AreaType::line &&
                    breath->TargetingOptions().areaSize == 6 &&
                    breath->TargetingOptions().areaSizeSecondary == 1;
         }},
    };
    for (const auto& c : cases) {
        Monster& monster = Made(c.model);
        const auto entry = std::ranges::find(monster.abilities, c.entry, &MonsterAbility::name);
        // Both asserts guard a dereference: the iterator must not be the end, and the ability must
        // not be null when the predicate takes it by reference.
        ASSERT_NE(entry, monster.abilities.end()) << c.model << ": " << c.entry;
        const std::shared_ptr<Ability> ability = entry->GetAbility(monster);
        ASSERT_NE(ability, nullptr) << c.model << ": " << c.entry;
        EXPECT_TRUE(c.reads(*ability)) << c.model << ": " << c.entry;
    }
    for (const char* model : {"wolf", "giant rat", "kobold", "hell hound"}) {
        EXPECT_TRUE(Made(model).HasAbility(MonsterAbilities::packTactics)) << model;
    }
    EXPECT_TRUE(Made("kobold").HasAbility(MonsterAbilities::sunlightSensitivity));
    EXPECT_TRUE(scene.env.Reports().empty()) << scene.env.Reports().front();
}

TEST_F(MonsterTemplateTest, TheSpiderWalksWebsAndFeelsNearbyAndTheBearsMultiattack) {
    Monster& spider = Made("giant spider");
    EXPECT_TRUE(spider.HasAbility(MonsterAbilities::webWalker));
    EXPECT_EQ(spider.BlindSightRange(), 2);
    // The wolf is the counterexample, which shows that the ability comes from the spider's entry
    // and is not granted to every monster.
    EXPECT_FALSE(Made("wolf").HasAbility(MonsterAbilities::webWalker));

    for (const char* model : {"brown bear", "owlbear"}) {
        Monster& bear = Made(model);
        // Pretends the claws have already been used this turn. The first attack of the first
        // multiattack must then still be open, while a second use of the claws is refused.
        bear.multiattacksUsed = {"Claws"};
        EXPECT_TRUE(bear.CanMultiattack(bear.multiattacks.at(0).attacks.at(0))) << model;
        EXPECT_FALSE(bear.CanMultiattack("Claws")) << model;
    }
    Monster& skeleton = Made("skeleton");
    EXPECT_EQ(skeleton.Vulnerabilities(), std::vector<DamageType>{DamageType::Bludgeoning});
    EXPECT_TRUE(skeleton.ImmuneToCondition(Condition::poisoned));
    Monster& zombie = Made("zombie");
    EXPECT_EQ(zombie.proficientSaves, std::vector<AbilityType>{AbilityType::Wisdom});
    // Goes through the skill calculation, not a stored field, so it covers the skill modifier and
    // the way it is looked up together.
    EXPECT_EQ(Made("goblin").GetSkillModifier(Skill::stealth), 6);
}

// Makes the goblin model with its entity class replaced. The character takes the model's name and
// look, but none of the stat block: 1 hit point and strength 10, where the goblin has 7 and 8.
TEST_F(MonsterTemplateTest, ACharacterTakingAMonstersModelKeepsItsOwnScores) {
    const ModelTemplate* goblin = LogScene::Catalogue().Find("goblin");
    ASSERT_NE(goblin, nullptr);
    auto& hero =
        dynamic_cast<PlayerCharacter&>(goblin->Make(scene.env.scene, EntityClasses::Find("PlayerCharacter")));
    EXPECT_EQ(hero.hp, 1);
    EXPECT_EQ(hero.strength, 10);
    EXPECT_EQ(hero.size, Size::medium);
    EXPECT_EQ(hero.alignment, "");
    EXPECT_EQ(hero.model, "goblin");
    // The model itself is unchanged by that, and still makes a monster with the goblin's strength.
    EXPECT_EQ(Made("goblin").strength, 8);
}

// Reads a tiny catalogue for each case with one faulty entry. Such an entry is dropped whole, not
// kept with the bad field missing, and yields exactly one problem.
TEST_F(MonsterTemplateTest, AStatBlockValueThatDoesNotFitLeavesTheEntryOutWithAReport) {
    // The first member is a piece of JSON, the second the end of the message it must cause. The
    // cases cover a wrong class, unknown fields, wrong types, unknown names, and texts whose
    // separators a record could not hold.
    const struct {
        std::string monster;
        std::string problem;
    } cases[] = {
        {R"("class": "Entity", "monster": {"cr": 1})", "\"monster\" is only for class Monster"},
        {R"("class": "Monster", "monster": {"hitDice": 3})", "\"monster\" has no field \"hitDice\""},
        {R"("class": "Monster", "monster": {"cr": "1/4"})", "\"cr\" is not a number"},
        {R"("class": "Monster", "monster": {"size": "colossal"})", "\"size\" names no member"},
        {R"("class": "Monster", "monster": {"speedString": "30 ft., teleport 30 ft."})",
         "\"speedString\" is not a speed text"},
        {R"("class": "Monster", "monster": {"resistances": ["Sonic"]})", "\"resistances\" names no member"},
        {R"("class": "Monster", "monster": {"skills": [{"name": "Flying", "modifier": 2}]})",
         "\"skills\" names no skill \"Flying\""},
        {R"("class": "Monster", "monster": {"skills": [{"name": "Stealth"}]})",
         "\"skills\" entries are not name, modifier"},
        {R"("class": "Monster", "monster": {"abilities": [{"name": "Bite", "desc": "a;;b", "attack_bonus": 1}]})",
         "\"abilities\" entry \"Bite\": desc should not contain ';;'"},
        {R"("class": "Monster", "monster": {"abilities": [{"name": "Bite;", "desc": "", "attack_bonus": 1}]})",
         "\"abilities\" entry \"Bite;\": name should not begin or end with ';'"},
        {R"("class": "Monster", "monster": {"multiattacks": [["Bite", "Claw,Claw"]]})",
         "\"multiattacks\" names an attack \"Claw,Claw\" that a record cannot hold"},
        {R"("class": "Monster", "monster": {"multiattacks": "Bite"})", "\"multiattacks\" is not a list"},
    };
    for (const auto& c : cases) {
        // The fragment is spliced in after the model's name, so it must be bare key and value
        // pairs with its own braces balanced. The text added after it closes the model, the list
        // and the document.
        const ModelCatalogue catalogue = ModelCatalogue::Read(
            R"({"materials": [], "meshes": [], "models": [{"model": "beast", )" + c.monster + "}]}");
        EXPECT_TRUE(catalogue.models.empty()) << c.monster;
        ASSERT_EQ(catalogue.problems.size(), 1u) << c.monster;
        // Only the end is compared, which leaves the start of the message, where it may say which
        // entry is meant, free to change.
        EXPECT_TRUE(catalogue.problems[0].ends_with(c.problem)) << catalogue.problems[0];
    }
}

} // namespace
} // namespace talemoot
