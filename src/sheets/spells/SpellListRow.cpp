/*
 * Decides what a spell's row shows and turns taps on its buttons into changes of the caster's
 * class-level variables. On construction SpellRowFactsFor gathers the state, SpellRowControlsFor
 * derives the status and buttons from it, and the widgets are set once from the result. A tap goes
 * through Send, which finds the caster again and applies one of the variable-editing functions to
 * its current variables. Those functions return a changed copy and leave their input alone. After
 * a tap the row only hides buttons; its status text stays as it was built.
 */
#include "sheets/spells/SpellListRow.h"

#include "board/ModelManager.h"
#include "features/DomainSpells.h"
#include "features/WizardAbilities.h"
#include "rules/ClassLevel.h"
#include "rules/PlayerCharacter.h"
#include "screens/common/Controls.h"
#include "spells/ClericSpellcasting.h"
#include "spells/PreparedSpellcasting.h"
#include "spells/Spell.h"
#include "sync/ChangeData.h"
#include "sync/LogManager.h"
#include "sync/StringMap.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "util/Units.h"

#include <algorithm>
#include <charconv>

namespace talemoot {
namespace {

// The order of the tests is the priority: a domain spell reports that even when it is also
// prepared. Further down, prepared is the present state and pending the next preparation, so
// prepared without pending gives "prepared - pending unprepare", and both together give
// "prepared".
std::string StatusFor(const SpellRowFacts& f) {
    if (f.domain) {
        return "domain spell";
    }
    if (f.signature) {
        return "signature spell";
    }
    if (f.toMaster) {
        return f.mastered ? "mastered" : "pending mastery";
    }
    if (f.pending && !f.prepared) {
        return "pending preparation";
    }
    if (f.prepared && !f.pending) {
        return f.mastered ? "mastered - pending unprepare" : "prepared - pending unprepare";
    }
    return f.prepared ? "prepared" : "not prepared";
}

// Level 1 gives "spell1_to_master". The code that writes, removes and reads the choice must agree
// on this key, so it is built in one place.
std::string MasterKey(int32_t level) {
    return "spell" + std::to_string(level) + "_to_master";
}

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

bool Chosen(const StringMap& variables, int32_t level, std::string_view name) {
    return variables.Get(MasterKey(level)) == name;
}

} // namespace

SpellRowControls SpellRowControlsFor(const SpellRowFacts& facts) {
    SpellRowControls controls;
    if (facts.level == 0) {
        controls.status = "Cantrip";
        return controls;
    }
    if (!facts.preparedCaster) {
        return controls;
    }
    // Works on a copy so that the mastery flags can be cleared for a caster without Spell Mastery;
    // otherwise StatusFor could report a mastery from them.
    SpellRowFacts f = facts;
    if (!f.mastery) {
        f.mastered = f.toMaster = false;
    }
    controls.status = StatusFor(f);
    // A domain spell that is not prepared is always available: nothing to do with it.
    if (f.domain && !f.prepared) {
        return controls;
    }
    // Prepare and Unprepare exclude each other through pending. A spell prepared now but absent
    // from the next preparation shows Prepare, so it can be put back; with canPrepareMore false
    // the button is visible but cannot be pressed.
    controls.prepareShown = !f.pending && !f.signature;
    controls.prepareUsable = controls.prepareShown && f.canPrepareMore;
    controls.unprepareShown = f.pending;
    // Mastery needs a pending spell of level 1 or 2 whose level has no choice yet. With level 1
    // already chosen, a pending level 2 spell still shows the button, while a level 3 spell never
    // does.
    controls.masterShown = f.mastery && f.pending && !f.toMaster &&
                           ((f.level == 1 && !f.level1Chosen) || (f.level == 2 && !f.level2Chosen));
    return controls;
}

StringMap PreparedVariables(const StringMap& variables, std::string_view spellName) {
    StringMap copy = variables;
    std::vector<std::string> names =
        Spellcasting::ListNames(variables, PreparedSpellcasting::pendingSpellsKey);
    // The name is appended without a search for an earlier one; the row relies on Prepare being
    // hidden while the spell is pending.
    names.emplace_back(spellName);
    copy.Set(PreparedSpellcasting::pendingSpellsKey, names);
    return copy;
}

StringMap UnpreparedVariables(const StringMap& variables, std::string_view spellName) {
    StringMap copy = variables;
    std::vector<std::string> names =
        Spellcasting::ListNames(variables, PreparedSpellcasting::pendingSpellsKey);
    // A name that is not on the list leaves it unchanged; erasing at end() would be undefined.
    if (auto it = std::ranges::find(names, spellName); it != names.end()) {
        names.erase(it);
    }
    copy.Set(PreparedSpellcasting::pendingSpellsKey, names);
    // The spell's level is not passed in, so both keys are tested, and a choice of another spell
    // is kept.
    for (int32_t level : {1, 2}) {
        if (copy.Get(MasterKey(level)) == spellName) {
            copy.Remove(MasterKey(level));
        }
    }
    return copy;
}

StringMap MasteredVariables(const StringMap& variables, std::string_view spellName, int32_t level) {
    StringMap copy = variables;
    copy.Set(MasterKey(level), spellName);
    return copy;
}

std::variant<Spellcasting::Slots, std::string> SpentSlots(const std::vector<std::string>& entries,
                                                          const Spellcasting::Slots& totals) {
    // An entry is the number of slots still available, so spent is the total less the entry: a
    // total of 4 with "3" gives 1, and "5" is refused. Levels without an entry stay at 0 spent,
    // and entries past the end of the array are ignored.
    Spellcasting::Slots spent{};
    for (std::size_t i = 0; i < entries.size() && i < spent.size(); ++i) {
        const std::string& text = entries[i];
        int32_t entered = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), entered);
        // from_chars stops at the first character it cannot use, so "3x" parses as 3 and only the
        // end check catches it. Empty text and numbers too big for int32_t come back as errors.
        // All of these become 0, whereas "-1" parses and is refused below.
        if (error != std::errc() || end != text.data() + text.size()) {
            entered = 0;
        }
        if (entered < 0 || entered > totals[i]) {
            return text + " is not a valid number of slots.";
        }
        spent[i] = totals[i] - entered;
    }
    return spent;
}

std::string AbilityRangeText(int32_t range, int32_t shortRange) {
    std::string text = Units::FormatRange(range);
    if (range != shortRange) {
        // A short range of 16 squares puts "80 / " in front of the formatted long range; the unit
        // appears only once, at the end.
        text = std::to_string(shortRange * 5) + " / " + text;
    }
    return text;
}

SpellRowFacts SpellRowFactsFor(const Spell& spell, const Spellcasting& feature, bool mastery) {
    SpellRowFacts facts;
    facts.level = spell.level;
    facts.mastery = mastery;
    const auto* prepared = dynamic_cast<const PreparedSpellcasting*>(&feature);
    facts.preparedCaster = prepared != nullptr;
    // For a feature that does not prepare spells, the remaining facts keep their false defaults.
    if (prepared == nullptr) {
        return facts;
    }
    if (const auto* cleric = dynamic_cast<const ClericSpellcasting*>(&feature)) {
        const auto domain = DomainSpells::Spells(*cleric);
        facts.domain = std::ranges::any_of(domain, [&](const Spell* s) { return s->name == spell.name; });
    }
    facts.prepared = Holds(prepared->PreparedSpells(), spell.name);
    facts.pending = Holds(prepared->PendingPrepartionSpells(), spell.name);
    facts.signature = Holds(feature.ClassLevelNames("Signature Spells"), spell.name);
    facts.canPrepareMore = prepared->CanPrepareAdditionalSpell();
    if (mastery && feature.classLevel != nullptr) {
        const StringMap& variables = feature.classLevel->variables;
        // These keys hold what is mastered now; the MasterKey ones below hold what is chosen for
        // later.
        facts.mastered =
            variables.Get("spell_mastered1") == spell.name || variables.Get("spell_mastered2") == spell.name;
        facts.toMaster = Chosen(variables, 1, spell.name) || Chosen(variables, 2, spell.name);
        // Tests whether any spell holds the level's choice, while toMaster asks whether this one
        // does.
        facts.level1Chosen = variables.Contains(MasterKey(1));
        facts.level2Chosen = variables.Contains(MasterKey(2));
    }
    return facts;
}

// The button callbacks capture this, so the row must stay at its address while they can run. The
// spell and feature are read only during construction.
SpellListRow::SpellListRow(const Spell& spell, const Spellcasting& feature, bool mastery)
    : nameText{&Controls::AddText(*this, "Name")}
    , statusText{&Controls::AddText(*this, "Status")}
    , prepareButton{&Controls::AddButton(*this, "Prepare", "Prepare", [this] { Prepare(); })}
    , unprepareButton{&Controls::AddButton(*this, "Unprepare", "Unprepare", [this] { Unprepare(); })}
    , masterButton{&Controls::AddButton(*this, "Master", "Master", [this] { Master(); })}
    , characterId{feature.character != nullptr ? feature.character->id : ""}
    , characterClass{feature.classLevel != nullptr ? feature.classLevel->characterClass : nullptr}
    , spellName{spell.name}
    , spellLevel{spell.level} {
    // One line a button high: the name, its status, then the buttons that apply.
    auto& layout = SetLayoutGroup<ui::HorizontalLayoutGroup>();
    layout.spacing = 6;
    layout.childAlignment = ui::Alignment::middleLeft;
    sizeHints.preferredHeight = Controls::height;
    nameText->sizeHints.preferredWidth = 120;
    statusText->sizeHints.preferredWidth = 150;
    for (ui::Button* button : {prepareButton, unprepareButton, masterButton}) {
        button->sizeHints.preferredWidth = 90;
    }
    nameText->SetText(spell.name);
    const SpellRowControls controls = SpellRowControlsFor(SpellRowFactsFor(spell, feature, mastery));
    statusText->SetText(controls.status);
    prepareButton->SetActive(controls.prepareShown);
    prepareButton->interactable = controls.prepareUsable;
    unprepareButton->SetActive(controls.unprepareShown);
    masterButton->SetActive(controls.masterShown);
}

bool SpellListRow::Send(const std::function<StringMap(const StringMap&)>& edit) const {
    // Each missing link, be it the manager, the character or its class, ends as a null level and
    // so as a false return, with nothing sent.
    auto* character =
        ModelManager::instance ? ModelManager::instance->GetEntity<PlayerCharacter>(characterId) : nullptr;
    const ClassLevel* level = character && characterClass ? character->GetClass(*characterClass) : nullptr;
    if (level == nullptr || LogManager::instance == nullptr) {
        return false;
    }
    // The edit starts from the variables as they are at the tap, not as they were when the row was
    // built, and goes into a copy so the local class level is not altered here.
    ClassLevel copy = *level;
    copy.variables = edit(level->variables);
    ChangeData modify = character->ModifyChange();
    modify.Set(copy);
    return LogManager::instance->SendChange(std::move(modify));
}

void SpellListRow::Prepare() {
    if (Send([this](const StringMap& v) { return PreparedVariables(v, spellName); })) {
        prepareButton->SetActive(false);
    }
}

void SpellListRow::Unprepare() {
    if (Send([this](const StringMap& v) { return UnpreparedVariables(v, spellName); })) {
        unprepareButton->SetActive(false);
    }
}

void SpellListRow::Master() {
    if (Send([this](const StringMap& v) { return MasteredVariables(v, spellName, spellLevel); })) {
        masterButton->SetActive(false);
        // Unprepare goes too, although it would otherwise still apply to the pending spell.
        unprepareButton->SetActive(false);
    }
}

} // namespace talemoot
