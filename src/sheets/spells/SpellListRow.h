#pragma once

#include "spells/Spellcasting.h"
#include "ui/Widget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace talemoot {

struct CharacterClass;
class Spell;
class StringMap;
namespace ui {
class Button;
class Label;
} // namespace ui

// What a spell's row on the spells page knows about the spell, names compared exactly.
struct SpellRowFacts {
    int32_t level = 0;
    // The feature prepares spells (cleric, wizard); a bard's or monster's spells have no status.
    bool preparedCaster = false;
    // The caster has the wizard's Spell Mastery.
    bool mastery = false;
    bool domain = false;
    bool prepared = false;
    bool pending = false;
    bool signature = false;
    // Mastery only: already mastered, and chosen to master at the next long rest.
    bool mastered = false;
    bool toMaster = false;
    bool canPrepareMore = false;
    // Mastery only: a spell of level 1 or 2 is already chosen to master.
    bool level1Chosen = false;
    bool level2Chosen = false;
};

struct SpellRowControls {
    bool prepareShown = false;
    bool prepareUsable = false;
    bool unprepareShown = false;
    bool masterShown = false;
    std::string status;
};

SpellRowControls SpellRowControlsFor(const SpellRowFacts& facts);

// The class-level variables after the row's actions. The pending list is the next preparation;
// the empty names an empty list reads back as are dropped so they never pile up.
StringMap PreparedVariables(const StringMap& variables, std::string_view spellName);
// Takes the first occurrence off the pending list and forgets a mastery choice of the spell.
StringMap UnpreparedVariables(const StringMap& variables, std::string_view spellName);
StringMap MasteredVariables(const StringMap& variables, std::string_view spellName, int32_t level);

// The slot editor's entries (available slots of levels 1 upward) against the totals: the nine
// spent counts, or the refusal text of the first entry out of range. A text that is not a whole
// number counts as no slot available.
std::variant<Spellcasting::Slots, std::string> SpentSlots(const std::vector<std::string>& entries,
                                                          const Spellcasting::Slots& totals);

// An ability's range for its pop-up: "30ft", or the short range first when it differs
// ("80 / 320ft"). Ranges are in squares.
std::string AbilityRangeText(int32_t range, int32_t shortRange);

// What the row reads of one spell of one spellcasting feature; mastery says the caster has the
// wizard's Spell Mastery.
SpellRowFacts SpellRowFactsFor(const Spell& spell, const Spellcasting& feature, bool mastery);

// One spell of the spells page: "Name", "Status" and the buttons "Prepare", "Unprepare",
// "Master". It keeps the caster's id and the class and spell names, and finds them again at a
// tap: the character may have been rebuilt or gone since.
class SpellListRow : public ui::Widget {
public:
    SpellListRow(const Spell& spell, const Spellcasting& feature, bool mastery);

    // Each sends the caster's record with the changed class level; its button goes only once the
    // record is taken, so a refused send leaves the row as it was.
    void Prepare();
    void Unprepare();
    void Master();

    ui::Label* nameText;
    ui::Label* statusText;
    ui::Button* prepareButton;
    ui::Button* unprepareButton;
    ui::Button* masterButton;

    std::string characterId;
    const CharacterClass* characterClass = nullptr;
    std::string spellName;
    int32_t spellLevel = 0;

private:
    bool Send(const std::function<StringMap(const StringMap&)>& edit) const;
};

} // namespace talemoot
