#pragma once

#include "play/Ability.h"
#include "play/AbilityData.h"
#include "rules/AbilityType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

struct CharacterClass;
class Spell;

// A class's spellcasting feature as one creature has it: its spell lists, the one pool of spell
// slots the creature's classes share, its save DC and attack. It keeps no state: every answer
// is read from the creature's variables, its class level's and the catalogue at the call. A
// class of the caster lists that is not built yet is a null entry.
class Spellcasting : public BasicPassiveAbility {
public:
    static constexpr int32_t spellLevels = 9;
    static constexpr int32_t maxCasterLevel = 20;
    // Spell slots or spent slots of spell levels 1 to 9.
    using Slots = std::array<int32_t, spellLevels>;
    using SpellList = std::vector<const Spell*>;
    // Spent slots, in the caster's variables.
    static constexpr std::string_view usedSpellSlotsKey = "used_spell_slots";

    // The record of a spellcasting class; the classes' own records derive from it. Its long
    // rest gives every slot back.
    class SpellcastingData : public AbilityData {
    public:
        explicit SpellcastingData(std::string rulesText = {});
        void LongRest(Character& character, StringMap* classVariables, StringMap& characterVariables,
                      std::vector<ChangeData>& changes) const override;
    };

    using BasicPassiveAbility::BasicPassiveAbility;

    // Whether the class casts ritual spells as rituals.
    virtual bool RitualCasting() const { return false; }
    // The leveled spells the caster knows.
    virtual SpellList KnownLeveledSpells() const = 0;
    // The leveled spells it can cast with a slot now.
    virtual SpellList AvailableLeveledSpells() const { return KnownLeveledSpells(); }
    // The highest spell level the class gives.
    virtual int32_t MaxSpellLevel() const;
    // The row of the slot table: a player character's combined caster level.
    virtual int32_t CasterLevels() const;
    virtual AbilityType SpellcastingAbility() const = 0;

    // Read from the caster's variables: a missing entry counts 0, entries past the ninth are
    // ignored, and nothing is spent when the key is absent.
    Slots UsedSpellSlots() const;
    Slots TotalSpellSlots() const { return SpellSlotsForLevel(CasterLevels()); }
    // Total minus spent, negative when more were spent than the row allows now.
    Slots AvailableSpellSlots() const;
    bool HasSpellSlotOrHigher(int32_t level) const;
    // The spell levels from level to 9 with a slot left, ascending.
    std::vector<int32_t> CastingLevelsAvailable(int32_t level) const;

    // The class level's "Cantrips"; none for a monster.
    SpellList Cantrips() const;
    // The cantrips, then the known leveled spells not listed yet.
    SpellList KnownSpells() const;
    // One new ability per castable spell, then, for a ritual caster, the known rituals it cannot
    // cast with a slot now, as rituals only. Each holds this feature.
    std::vector<std::shared_ptr<Ability>> SpellAbilities() const;

    int32_t AbilityModifier() const;
    int32_t SpellSaveDC() const;
    int32_t SpellAttackModifier() const;

    // Bard, cleric, druid, sorcerer, warlock, wizard.
    static const std::vector<const CharacterClass*>& fullLevelCasters();
    // Paladin, ranger.
    static const std::vector<const CharacterClass*>& halfLevelCasters();
    // Both lists, each class once, in first-seen order (so at most one null entry).
    static std::vector<const CharacterClass*> Casters();
    static bool FullCaster(const CharacterClass* characterClass);
    static bool HalfCaster(const CharacterClass* characterClass);

    // Row level of the multiclass spellcaster table; a negative level is a programming error
    // (std::logic_error), one above 20 is reported and reads row 20.
    static Slots SpellSlotsForLevel(int32_t level);
    // 0 with a report for a spell level outside 1 to 9.
    static int32_t SpellSlotsForLevel(int32_t level, int32_t spellLevel);
    // The highest spell level with a slot; 0 when none has.
    static int32_t HighestLevelSlot(const Slots& slots);
    // The highest spell level a class gives at that class level; 0 with a report for a class
    // that casts no spells.
    static int32_t MaxSpellLevel(const CharacterClass* characterClass, int32_t level);

    // The names of a spell list in class-level variables: an absent key is no names, and the
    // empty names an empty list reads back as are dropped.
    static std::vector<std::string> ListNames(const StringMap& variables, std::string_view key);
    // The names of the list on this feature's class level; none for a monster.
    std::vector<std::string> ClassLevelNames(std::string_view key) const;
    // The spells of list not in already, in list order.
    static void AddMissing(SpellList& into, const SpellList& list);
    // The catalogue's spells of the names, in their order; none before the catalogue exists.
    static SpellList Resolve(const std::vector<std::string>& names);
    // The catalogue's spells of the class of levels 1 to maxLevel; none before the catalogue.
    static SpellList ForClass(const CharacterClass* characterClass, int32_t maxLevel);
};

} // namespace talemoot
