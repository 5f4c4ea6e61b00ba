#include "sheets/spells/SpellListRow.h"

#include "spells/PreparedSpellcasting.h"
#include "sync/StringMap.h"
#include "util/Units.h"

#include <algorithm>
#include <charconv>

namespace talemoot {
namespace {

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

std::string MasterKey(int32_t level) {
    return "spell" + std::to_string(level) + "_to_master";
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
    SpellRowFacts f = facts;
    if (!f.mastery) {
        f.mastered = f.toMaster = false;
    }
    controls.status = StatusFor(f);
    // A domain spell that is not prepared is always available: nothing to do with it.
    if (f.domain && !f.prepared) {
        return controls;
    }
    controls.prepareShown = !f.pending && !f.signature;
    controls.prepareUsable = controls.prepareShown && f.canPrepareMore;
    controls.unprepareShown = f.pending;
    controls.masterShown = f.mastery && f.pending && !f.toMaster &&
                           ((f.level == 1 && !f.level1Chosen) || (f.level == 2 && !f.level2Chosen));
    return controls;
}

StringMap PreparedVariables(const StringMap& variables, std::string_view spellName) {
    StringMap copy = variables;
    std::vector<std::string> names =
        Spellcasting::ListNames(variables, PreparedSpellcasting::pendingSpellsKey);
    names.emplace_back(spellName);
    copy.Set(PreparedSpellcasting::pendingSpellsKey, names);
    return copy;
}

StringMap UnpreparedVariables(const StringMap& variables, std::string_view spellName) {
    StringMap copy = variables;
    std::vector<std::string> names =
        Spellcasting::ListNames(variables, PreparedSpellcasting::pendingSpellsKey);
    if (auto it = std::ranges::find(names, spellName); it != names.end()) {
        names.erase(it);
    }
    copy.Set(PreparedSpellcasting::pendingSpellsKey, names);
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
    Spellcasting::Slots spent{};
    for (std::size_t i = 0; i < entries.size() && i < spent.size(); ++i) {
        const std::string& text = entries[i];
        int32_t entered = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), entered);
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
        text = std::to_string(shortRange * 5) + " / " + text;
    }
    return text;
}

} // namespace talemoot
