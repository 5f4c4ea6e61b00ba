/*
 * Checks the path from a spell to the ability that casts it. A class name becomes a key,
 * SpellRegistry maps the key to a maker, and the maker builds a SpellAbility for a spell whose
 * lookup name equals that key; a spell without a maker gets the plain SpellAbility. The last test
 * reads the answers an ability derives from its spell's fields.
 */
#include "spells/Spell.h"

#include "spells/SpellAbility.h"
#include "spells/SpellRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace talemoot {
namespace {

Spell Made(std::string name, int32_t level, Spell::School school) {
    Spell spell;
    spell.name = std::move(name);
    spell.level = level;
    spell.school = school;
    spell.longDescription = "A long text.";
    return spell;
}

// Two rules classes of one key and one of another, as a table of rules classes names them.
class CureWounds : public SpellAbility {
public:
    using SpellAbility::SpellAbility;
};
// Its name loses "SpellAbility" and so gets the key "curewounds", the same as its base class. That
// clash is what the registry test needs.
class CureWoundsSpellAbility final : public CureWounds {
public:
    using CureWounds::CureWounds;
};
class FogCloudSpellAbility final : public SpellAbility {
public:
    using SpellAbility::SpellAbility;
};

// The suffix goes first and the rest is then reduced, so "FogCloudSpellAbility" becomes
// "fogcloud"; a name without the suffix is reduced whole.
TEST(SpellRegistryTest, AClassIsKeyedByTheLookupFormOfItsNameWithoutSpellAbility) {
    const struct {
        const char* className;
        const char* key;
    } cases[] = {{"FogCloudSpellAbility", "fogcloud"},       {"LightSpellAbility", "light"},
                 {"MageArmorSpellAbility", "magearmor"},     {"WebSpellAbility", "web"},
                 {"SavedDamageSpellAbility", "saveddamage"}, {"CureWounds", "curewounds"},
                 {"BlindnessDeafness", "blindnessdeafness"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SpellRegistry::Key(c.className), c.key) << c.className;
    }
}

TEST(SpellRegistryTest, ALaterClassOfAKeyReplacesTheEarlierAndTheLineNamesEachKeyOnce) {
    // The order is the point of the test: the second class of the key "curewounds" must come after
    // the first in order to replace it. The key keeps its earlier place, ahead of "fogcloud", and
    // is counted once.
    const SpellRegistry::Entry table[] = {
        SpellRegistry::Of<CureWounds>("CureWounds"),
        SpellRegistry::Of<FogCloudSpellAbility>("FogCloudSpellAbility"),
        SpellRegistry::Of<CureWoundsSpellAbility>("CureWoundsSpellAbility")};
    const SpellRegistry registry(table);
    EXPECT_EQ(registry.Keys(), (std::vector<std::string>{"curewounds", "fogcloud"}));
    EXPECT_EQ(registry.SupportedLine(), "supported spells (2): curewounds, fogcloud");
    EXPECT_EQ(registry.Find("light"), nullptr);

    const Spell cure = Made("Cure Wounds", 1, Spell::School::evocation);
    // Find returns a pointer to the maker, null for an unknown key, so it has to be tested before
    // it is called.
    const SpellRegistry::Make* make = registry.Find(cure.LookupName());
    ASSERT_NE(make, nullptr);
    const std::shared_ptr<SpellAbility> ability = (*make)(cure, nullptr);
    // Compares the dynamic type. A cast to CureWounds would prove nothing, since the later class
    // derives from it and would pass as well.
    EXPECT_EQ(typeid(*ability), typeid(CureWoundsSpellAbility));
    // The ability refers to the spell it was made from and holds no copy, so the spell must
    // outlive it.
    EXPECT_EQ(ability->spell, &cure);
}

TEST(SpellTest, ASpellNoClassClaimsIsCastPlainlyAndSaysItNeedsTheGm) {
    const Spell spell = Made("Nonesuch Blast", 2, Spell::School::evocation);
    EXPECT_FALSE(spell.Supported());
    EXPECT_EQ(spell.Description(), "<b>Partially supported, GM assistance required.</b>\nA long text.");
    EXPECT_EQ(spell.Name(), "Nonesuch Blast");
    EXPECT_EQ(spell.ToString(), "Nonesuch Blast");

    // The plain ability stands in for a missing rules class, so the caller gets an object and not
    // null. Its cast level starts at the spell's own level, here 2.
    const std::shared_ptr<SpellAbility> ability = spell.GetAbility(nullptr);
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(typeid(*ability), typeid(SpellAbility));
    EXPECT_EQ(ability->spell, &spell);
    EXPECT_EQ(ability->castLevel, 2);
    EXPECT_FALSE(ability->ritualOnly);
    EXPECT_EQ(ability->character, nullptr);
}

TEST(SpellTest, ASpellAbilityAnswersFromItsSpell) {
    // The sort order is 20 minus the level, so level 3 gives 17 and higher levels get smaller
    // numbers. The type puts "Cantrip" or the ordinal before the school.
    const struct {
        int32_t level;
        Spell::School school;
        const char* type;
        int32_t sortOrder;
    } cases[] = {{0, Spell::School::evocation, "Cantrip evocation", 20},
                 {1, Spell::School::abjuration, "1st abjuration", 19},
                 {3, Spell::School::necromancy, "3rd necromancy", 17},
                 {9, Spell::School::transmutation, "9th transmutation", 11}};
    for (const auto& c : cases) {
        Spell spell = Made("Blast", c.level, c.school);
        // The code of a reaction, as the ActionTime check below shows; the ability passes the
        // spell's casting time on.
        spell.castingTime = -1;
        spell.targetingOptions.range = 12;
        SpellAbility ability(spell, nullptr);
        EXPECT_EQ(ability.TypeString(), c.type);
        EXPECT_EQ(ability.SortOrder(), c.sortOrder) << c.type;
        EXPECT_EQ(ability.Name(), "Blast");
        EXPECT_EQ(ability.Verb(), "Cast");
        EXPECT_EQ(ability.ActionTime(), ActiveAbility::reaction);
        // The catalogue's one options object, shared by every caster.
        EXPECT_EQ(&ability.TargetingOptions(), &spell.targetingOptions);
    }
}

} // namespace
} // namespace talemoot
