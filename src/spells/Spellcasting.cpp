/*
 * Works out what a creature can cast and with which slots. For slots, the class levels are summed
 * to a caster level, that picks a row of the table, and the spent counts in the creature's
 * variables are taken off it. For spells, names stored on the class level are resolved to
 * catalogue records, merged without repeats and turned into abilities. The derived classes supply
 * the leveled lists and the casting ability, and may replace the level rules.
 */
#include "spells/Spellcasting.h"

#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/PlayerCharacter.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "spells/SpellManager.h"
#include "sync/ErrorLogger.h"
#include "sync/StringMap.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"
#include "util/OrderedSet.h"
#include "util/TextSplit.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace talemoot {

namespace {

// The multiclass spellcaster table: slots of spell levels 1 to 9 by combined caster level.
constexpr std::array<Spellcasting::Slots, Spellcasting::maxCasterLevel + 1> spellSlots{{
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, //
    {2, 0, 0, 0, 0, 0, 0, 0, 0}, //
    {3, 0, 0, 0, 0, 0, 0, 0, 0}, //
    {4, 2, 0, 0, 0, 0, 0, 0, 0}, //
    {4, 3, 0, 0, 0, 0, 0, 0, 0}, //
    {4, 3, 2, 0, 0, 0, 0, 0, 0}, //
    {4, 3, 3, 0, 0, 0, 0, 0, 0}, //
    {4, 3, 3, 1, 0, 0, 0, 0, 0}, //
    {4, 3, 3, 2, 0, 0, 0, 0, 0}, //
    {4, 3, 3, 3, 1, 0, 0, 0, 0}, //
    {4, 3, 3, 3, 2, 0, 0, 0, 0}, //
    {4, 3, 3, 3, 2, 1, 0, 0, 0}, //
    {4, 3, 3, 3, 2, 1, 0, 0, 0}, //
    {4, 3, 3, 3, 2, 1, 1, 0, 0}, //
    {4, 3, 3, 3, 2, 1, 1, 0, 0}, //
    {4, 3, 3, 3, 2, 1, 1, 1, 0}, //
    {4, 3, 3, 3, 2, 1, 1, 1, 0}, //
    {4, 3, 3, 3, 2, 1, 1, 1, 1}, //
    {4, 3, 3, 3, 3, 1, 1, 1, 1}, //
    {4, 3, 3, 3, 3, 2, 1, 1, 1}, //
    {4, 3, 3, 3, 3, 2, 2, 1, 1}, //
}};

bool Lists(const std::vector<const CharacterClass*>& casters, const CharacterClass* characterClass) {
    // The lists hold a null for each class not built; a null class is none of them.
    return characterClass != nullptr && std::ranges::find(casters, characterClass) != casters.end();
}

} // namespace

Spellcasting::SpellcastingData::SpellcastingData(std::string rulesText)
    : AbilityData("Spellcasting", std::move(rulesText)) {
    shortDescription = "You can cast spells";
}

void Spellcasting::SpellcastingData::LongRest(Character&, StringMap*, StringMap& characterVariables,
                                              std::vector<ChangeData>&) const {
    // Nine zeros read back in UsedSpellSlots just as an absent key does. The list goes into the
    // character's variables, not the class's, because the classes share one pool.
    characterVariables.Set(usedSpellSlotsKey, std::vector<int32_t>(spellLevels, 0));
}

// Uses the level of this one class, not the combined caster level. A cleric 3 / wizard 3 gets 2
// here from row 3, although the shared slots come from row 6 and reach spell level 3.
int32_t Spellcasting::MaxSpellLevel() const {
    if (classLevel == nullptr) {
        return 0;
    }
    return MaxSpellLevel(classLevel->characterClass, classLevel->Level());
}

// Half caster levels are added up before halving, so paladin 3 and ranger 3 give 6 / 2 = 3, where
// halving each first would give 2. A wizard 5 / paladin 3 gives 5 + 1 = 6. Classes in neither list
// add nothing.
int32_t Spellcasting::CasterLevels() const {
    const auto* player = dynamic_cast<const PlayerCharacter*>(character);
    // Other creatures have no class levels to add up here, so a feature made for one must override
    // this method before its slots are asked for.
    if (player == nullptr) {
        throw std::logic_error("expected a playercharacter here");
    }
    int32_t full = 0;
    int32_t half = 0;
    // Each level is held to 0 to 20, so the sums stay small.
    for (const ClassLevel& level : player->classLevels) {
        if (FullCaster(level.characterClass)) {
            full += level.Level();
        } else if (HalfCaster(level.characterClass)) {
            half += level.Level();
        }
    }
    return full + half / 2;
}

Spellcasting::Slots Spellcasting::UsedSpellSlots() const {
    Slots used{};
    const std::optional<std::string> text = character->variables.Get(usedSpellSlotsKey);
    if (!text) {
        return used;
    }
    // Another device's record may hold any text: only the first nine entries are read.
    std::size_t index = 0;
    for (const std::string_view part : PiecesAt(*text, ',')) {
        if (index == used.size()) {
            break;
        }
        // An entry that is not a number is logged and counts as 0 but still takes its place, so
        // the entries after it keep their spell levels: "2,x,1" reads as 2, 0, 1.
        const auto number = NumberText::ParseInt(part);
        if (!number) {
            ErrorLogger::Log("invalid int string value for: " + std::string(usedSpellSlotsKey) + " : " +
                             std::string(part));
        }
        used[index++] = number.value_or(0);
    }
    return used;
}

Spellcasting::Slots Spellcasting::AvailableSpellSlots() const {
    const Slots total = TotalSpellSlots();
    const Slots used = UsedSpellSlots();
    Slots available{};
    for (std::size_t i = 0; i < available.size(); ++i) {
        // A spent count from a record may be anything; the difference is held to an int.
        const int64_t left = int64_t{total[i]} - used[i];
        // With 4 slots and a spent count of -2147483648, the 64-bit difference is 2147483652 and
        // is held to 2147483647. With 2 slots and 3 spent the result is -1, which the callers
        // testing for more than 0 take as no slot.
        available[i] = static_cast<int32_t>(std::clamp<int64_t>(left, std::numeric_limits<int32_t>::min(),
                                                                std::numeric_limits<int32_t>::max()));
    }
    return available;
}

bool Spellcasting::HasSpellSlotOrHigher(int32_t level) const {
    // Cantrips cost no slot, so level 0 is answered before the slots are worked out, which also
    // avoids the exception of CasterLevels for a creature that is not a player character.
    return level == 0 || !CastingLevelsAvailable(level).empty();
}

std::vector<int32_t> Spellcasting::CastingLevelsAvailable(int32_t level) const {
    const Slots available = AvailableSpellSlots();
    std::vector<int32_t> levels;
    // Starting at 1 or above keeps the index spellLevel - 1 from going negative; a level above 9
    // skips the loop and gives an empty list. With 0, 2, 0, 1 slots left for levels 1 to 4 and
    // none higher, level 1 gives 2 and 4, and level 3 gives 4.
    for (int32_t spellLevel = std::max(level, 1); spellLevel <= spellLevels; ++spellLevel) {
        if (available[static_cast<std::size_t>(spellLevel - 1)] > 0) {
            levels.push_back(spellLevel);
        }
    }
    return levels;
}

Spellcasting::SpellList Spellcasting::Cantrips() const {
    if (classLevel == nullptr) {
        return {};
    }
    return Resolve(ClassLevelNames("Cantrips"));
}

Spellcasting::SpellList Spellcasting::KnownSpells() const {
    SpellList spells = Cantrips();
    AddMissing(spells, KnownLeveledSpells());
    return spells;
}

// The feature must already be owned by a shared_ptr, since shared_from_this throws otherwise; this
// rules out a call from a constructor.
std::vector<std::shared_ptr<Ability>> Spellcasting::SpellAbilities() const {
    // Each spell ability keeps the feature alive after the list that made it is gone.
    const auto self = std::const_pointer_cast<Spellcasting>(
        std::static_pointer_cast<const Spellcasting>(shared_from_this()));
    SpellList spells = Cantrips();
    AddMissing(spells, AvailableLeveledSpells());
    std::vector<std::shared_ptr<Ability>> abilities;
    abilities.reserve(spells.size());
    for (const Spell* spell : spells) {
        abilities.push_back(spell->GetAbility(self));
    }
    // A known spell that is already castable is passed over, so it does not appear a second time
    // as a ritual. Where AvailableLeveledSpells is not overridden it equals the known list, and
    // this loop adds nothing.
    if (RitualCasting()) {
        for (const Spell* spell : KnownLeveledSpells()) {
            if (spell->ritual && std::ranges::find(spells, spell) == spells.end()) {
                std::shared_ptr<SpellAbility> ritual = spell->GetAbility(self);
                ritual->ritualOnly = true;
                abilities.push_back(std::move(ritual));
            }
        }
    }
    return abilities;
}

int32_t Spellcasting::AbilityModifier() const {
    return character->Modifier(SpellcastingAbility(), false, false);
}

// Built on the attack modifier, so the two move together: an attack modifier of 5 gives a DC of
// 13.
int32_t Spellcasting::SpellSaveDC() const {
    return 8 + SpellAttackModifier();
}

int32_t Spellcasting::SpellAttackModifier() const {
    return character->Modifier(SpellcastingAbility(), true, false);
}

// The pointers are copied at the first call and kept for the run, so the classes have to be built
// before anything asks for this list. An entry that is null then stays null, and its class is not
// found as a full caster. The half caster list works the same way.
const std::vector<const CharacterClass*>& Spellcasting::fullLevelCasters() {
    static const std::vector<const CharacterClass*> casters{
        CharacterClassManager::bard(),     CharacterClassManager::cleric(),  CharacterClassManager::druid(),
        CharacterClassManager::sorcerer(), CharacterClassManager::warlock(), CharacterClassManager::wizard()};
    return casters;
}

const std::vector<const CharacterClass*>& Spellcasting::halfLevelCasters() {
    static const std::vector<const CharacterClass*> casters{CharacterClassManager::paladin(),
                                                            CharacterClassManager::ranger()};
    return casters;
}

std::vector<const CharacterClass*> Spellcasting::Casters() {
    OrderedSet<const CharacterClass*> casters = ListAndArrayExtensions::ToSet(fullLevelCasters());
    ListAndArrayExtensions::AddRange(casters, halfLevelCasters());
    return ListAndArrayExtensions::ToList(casters);
}

bool Spellcasting::FullCaster(const CharacterClass* characterClass) {
    return Lists(fullLevelCasters(), characterClass);
}

bool Spellcasting::HalfCaster(const CharacterClass* characterClass) {
    return Lists(halfLevelCasters(), characterClass);
}

// The sum over several classes can pass the table: wizard 15 and cleric 10 make 25, which reads
// row 20. A negative level has to stop here, as the cast to an unsigned index would turn it into a
// huge number.
Spellcasting::Slots Spellcasting::SpellSlotsForLevel(int32_t level) {
    if (level < 0) {
        throw std::logic_error("not enough caster levels, unexpected condition");
    }
    if (level > maxCasterLevel) {
        ErrorLogger::Log("characters over level 20 not supported.");
        level = maxCasterLevel;
    }
    return spellSlots[static_cast<std::size_t>(level)];
}

// The spell level is checked first, so a bad one gives 0 without looking at the row. Level 5 and
// spell level 3 read the third entry of 4, 3, 2, which is 2.
int32_t Spellcasting::SpellSlotsForLevel(int32_t level, int32_t spellLevel) {
    if (spellLevel < 1 || spellLevel > spellLevels) {
        ErrorLogger::Log("invalid spellLevel: " + NumberText::Format(spellLevel));
        return 0;
    }
    return SpellSlotsForLevel(level)[static_cast<std::size_t>(spellLevel - 1)];
}

// Searches from level 9 down, so gaps below the result do not matter, and a negative count is
// treated like 0.
int32_t Spellcasting::HighestLevelSlot(const Slots& slots) {
    for (int32_t spellLevel = spellLevels; spellLevel >= 1; --spellLevel) {
        if (slots[static_cast<std::size_t>(spellLevel - 1)] > 0) {
            return spellLevel;
        }
    }
    return 0;
}

int32_t Spellcasting::MaxSpellLevel(const CharacterClass* characterClass, int32_t level) {
    if (FullCaster(characterClass)) {
        return HighestLevelSlot(SpellSlotsForLevel(level));
    }
    if (HalfCaster(characterClass)) {
        // No half caster has spells at its first level; above it the row of its class level.
        return level <= 1 ? 0 : HighestLevelSlot(SpellSlotsForLevel(level));
    }
    // A null class is in neither list and also ends up here, hence the test before its name is
    // read.
    ErrorLogger::Log("checking MaxSpellLevel for non-caster: " +
                     (characterClass != nullptr ? characterClass->name : std::string()));
    return 0;
}

std::vector<std::string> Spellcasting::ListNames(const StringMap& variables, std::string_view key) {
    std::vector<std::string> names = variables.GetListDefault(key);
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    return names;
}

std::vector<std::string> Spellcasting::ClassLevelNames(std::string_view key) const {
    return classLevel != nullptr ? ListNames(classLevel->variables, key) : std::vector<std::string>();
}

// Spells are compared by address, which works because the catalogue hands out pointers to its own
// records. The search covers what this loop has added as well, so A, B with B, C, C becomes A, B,
// C.
void Spellcasting::AddMissing(SpellList& into, const SpellList& list) {
    for (const Spell* spell : list) {
        if (std::ranges::find(into, spell) == into.end()) {
            into.push_back(spell);
        }
    }
}

// Unknown names leave no gap, so the result can be shorter than names and must not be matched to
// it by index.
Spellcasting::SpellList Spellcasting::Resolve(const std::vector<std::string>& names) {
    if (SpellManager::instance == nullptr || names.empty()) {
        return {};
    }
    return SpellManager::instance->Get(names);
}

Spellcasting::SpellList Spellcasting::ForClass(const CharacterClass* characterClass, int32_t maxLevel) {
    if (SpellManager::instance == nullptr || characterClass == nullptr) {
        return {};
    }
    // A maxLevel of 0, as MaxSpellLevel gives for a class without slots yet, makes this an empty
    // list.
    return SpellManager::instance->For(characterClass, maxLevel);
}

} // namespace talemoot
