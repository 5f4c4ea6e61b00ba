/*
 * Builds a hero's class levels from short text settings and checks which spells come out as known,
 * available and castable. Wizards draw on the spellbooks they hold as well as on the names in
 * their settings, bards on their settings alone. Setting the levels replaces the earlier ones, so
 * a test fetches the spellcasting ability again after each change.
 */
#include "spells/WizardSpellcasting.h"

#include "rules/Spellbook.h"
#include "spells/BardSpellcasting.h"
#include "spells/SpellAbility.h"
#include "support/SpellScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Names = std::vector<std::string>;

using testing::Castable;
using testing::NamesOf;

class WizardSpellcastingTest : public ::testing::Test {
protected:
    // The holder may be the hero or another book, which is how a test nests one book in another.
    Spellbook& Book(const std::string& id, Names names, Entity& holder) {
        Spellbook& book = spells.scene.Make<Spellbook>(id, "spellbook");
        book.spells = std::move(names);
        book.SetParent(&holder);
        return book;
    }
    // Settings pair a name with comma-separated text. The ability is looked up after the levels
    // are set, since it comes from them.
    std::shared_ptr<WizardSpellcasting> Wizard(std::vector<std::pair<std::string, std::string>> vars) {
        spells.SetLevels(hero, {{CharacterClassManager::wizard(), 1, std::move(vars)}});
        return hero.GetAbility<WizardSpellcasting>();
    }
    Names Reports() const { return spells.scene.env.Reports(); }

    testing::SpellScene spells;
    // Has to stay below spells: members are initialised in declaration order, and this one calls
    // into spells.
    PlayerCharacter& hero = spells.Hero({});
};

TEST_F(WizardSpellcastingTest, TheSpellbooksGiveTheKnownSpellsAndThePreparationTheCastableOnes) {
    Book("book-1", {"Magic Missile", "Sleep"}, hero);
    const auto wizard = Wizard({{"prepared_spells", "Magic Missile"}, {"Cantrips", "Fire Bolt"}});
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(NamesOf(wizard->KnownLeveledSpells()), (Names{"Magic Missile", "Sleep"}));
    EXPECT_EQ(NamesOf(wizard->AvailableLeveledSpells()), (Names{"Magic Missile"}));
    // Sleep has no ritual tag, so it is not offered at all.
    EXPECT_EQ(Castable(*wizard), (Names{"Fire Bolt", "Magic Missile"}));
    // Sleep counts as known from the book alone, though it is neither prepared nor castable.
    EXPECT_EQ(NamesOf(wizard->KnownSpells()), (Names{"Fire Bolt", "Magic Missile", "Sleep"}));
    EXPECT_EQ(wizard->SpellcastingAbility(), AbilityType::Intelligence);
}

TEST_F(WizardSpellcastingTest, BooksInsideContainersAreReadAndAPreparedSpellOutlivesItsBook) {
    Spellbook& inner = Book("book-1", {"Identify", "Magic Missile"}, hero);
    // The lower-case name still matches the inner book's Magic Missile, and Shield is found two
    // levels down.
    Book("book-2", {"magic missile", "Shield"}, inner);
    const auto wizard = Wizard({{"prepared_spells", "Sleep,Identify"}});
    // Two names of one spell give it once; the prepared ritual is cast with a slot.
    EXPECT_EQ(NamesOf(wizard->KnownLeveledSpells()), (Names{"Identify", "Magic Missile", "Shield", "Sleep"}));
    EXPECT_EQ(Castable(*wizard), (Names{"Sleep", "Identify"}));

    // With nothing prepared, Identify stays castable from the book as a ritual, while Magic
    // Missile and Shield are not offered.
    const auto unprepared = Wizard({});
    EXPECT_EQ(Castable(*unprepared), (Names{"Identify (ritual)"}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(WizardSpellcastingTest, SignatureSpellsAreAvailableWithoutBeingPrepared) {
    const auto wizard = Wizard({{"prepared_spells", "Shield"}, {"Signature Spells", "Fireball,Shield"}});
    // Shield is both prepared and a signature spell, yet it is listed once.
    EXPECT_EQ(NamesOf(wizard->AvailableLeveledSpells()), (Names{"Shield", "Fireball"}));
}

TEST_F(WizardSpellcastingTest, ABardCastsTheSpellsItKnowsAndItsCantrips) {
    spells.SetLevels(hero, {{CharacterClassManager::bard(),
                             3,
                             {{"known_spells", "Healing Word,Sleep"}, {"Cantrips", "Vicious Mockery"}}}});
    const auto bard = hero.GetAbility<BardSpellcasting>();
    ASSERT_NE(bard, nullptr);
    // A bard casts every spell it knows with a slot, so none is offered as a ritual only.
    EXPECT_EQ(Castable(*bard), (Names{"Vicious Mockery", "Healing Word", "Sleep"}));
    EXPECT_EQ(bard->SpellcastingAbility(), AbilityType::Charisma);

    // The repeated name is kept once; the unknown one is reported and left out without spoiling
    // the rest.
    spells.SetLevels(hero,
                     {{CharacterClassManager::bard(), 1, {{"known_spells", "Identify,Nonesuch,Identify"}}}});
    EXPECT_EQ(Castable(*hero.GetAbility<BardSpellcasting>()), (Names{"Identify"}));
    EXPECT_EQ(Reports(), Names{"could not find spell by name: Nonesuch"});

    spells.SetLevels(hero, {{CharacterClassManager::bard(), 1}});
    EXPECT_TRUE(Castable(*hero.GetAbility<BardSpellcasting>()).empty());
}

} // namespace
} // namespace talemoot
