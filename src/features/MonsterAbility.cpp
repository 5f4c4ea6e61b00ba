/*
 * Turns stat-block entries into live abilities and carries them through change records as text.
 * GetAbility offers an entry to a chain of readers, from the most exact attack texts down to plain
 * names, and takes the first result. ToString and TryParse are a pair that must agree on the
 * separators, and the ChangeData methods at the end use them to write and read whole lists. The
 * same rule on semicolons guards both directions, so that what is read can be written again.
 */
#include "features/MonsterAbility.h"

#include "features/ElementalBreath.h"
#include "features/MonsterAbilities.h"
#include "features/MonsterAttacks.h"
#include "features/StatBlockText.h"
#include "features/WebAbility.h"
#include "play/Ability.h"
#include "rules/Monster.h"
#include "spells/MonsterSpellcasting.h"
#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"
#include "sync/ErrorLogger.h"
#include "util/NumberText.h"
#include "util/Regex.h"
#include "util/StringExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace talemoot {

namespace {

constexpr std::string_view fieldSeparator = ";;";
// This separator contains the shorter one, so a list has to be split by it before an entry is
// split into fields. A name "Bite;" would be written as "Bite;;;", which reads as the end of an
// entry.
constexpr std::string_view listSeparator = ";;;";

// A ";" at either end of a name or desc would run into the separators around it.
bool EndsClear(std::string_view field) {
    return !field.starts_with(';') && !field.ends_with(';');
}

// A name or desc that holds the field separator, or does not end clear, does not read back.
void CheckField(std::string_view field, const char* what) {
    if (field.find(fieldSeparator) != std::string_view::npos) {
        throw std::invalid_argument(std::string(what) + " should not contain ';;'");
    }
    if (!EndsClear(field)) {
        throw std::invalid_argument(std::string(what) + " should not begin or end with ';'");
    }
}

// An entry of its own: the ability keeps the record it was made from alive.
class MonsterEntryAbility : public BasicPassiveAbility {
public:
    // The base is initialised first and takes a reference to the record; only then is the pointer
    // moved into ownRecord. The move leaves the record where it is, so the reference stays good
    // for as long as this ability lives.
    MonsterEntryAbility(Character* owner, std::shared_ptr<const AbilityData> record)
        : BasicPassiveAbility(owner, *record)
        , ownRecord{std::move(record)} {}

private:
    std::shared_ptr<const AbilityData> ownRecord;
};

} // namespace

std::string MonsterAbility::ToString() const {
    CheckField(name, "name");
    CheckField(desc, "desc");
    // For example, the name "Bite", the desc "Bites." and a bonus of 4 give "Bite;;Bites.;;4".
    return name + std::string(fieldSeparator) + desc + std::string(fieldSeparator) +
           NumberText::Format(attack_bonus);
}

std::optional<MonsterAbility> MonsterAbility::TryParse(std::string_view text) {
    const std::vector<std::string> parts = StringExtensions::Split(text, fieldSeparator);
    // An entry read is always one that can be written again.
    if (parts.size() != 3 || !EndsClear(parts[0]) || !EndsClear(parts[1])) {
        return std::nullopt;
    }
    return MonsterAbility{parts[0], parts[1], NumberText::ParseInt(parts[2]).value_or(0)};
}

const Regex& MonsterAbility::packTacticsRegex() {
    static const Regex pattern(
        R"re(^The \w+ has advantage on an attack roll against a creature if at least one of the \w+'s allies is within 5 ft. of the creature and the ally isn't incapacitated.$)re",
        StatBlockText::patternOptions);
    return pattern;
}

std::shared_ptr<Ability> MonsterAbility::GetAbility(Monster& monster) const {
    // The readers in order; the first that takes the text wins.
    if (auto attack = MonsterBasicAttack::Matches(*this, monster)) {
        // The order matters where texts share a beginning: each attack pattern starts with the
        // same base, and the plain attack is tried first because its pattern accepts nothing after
        // the damage.
        return attack;
    }
    if (auto attack = KnockProneAttack::Matches(*this, monster)) {
        return attack;
    }
    if (auto attack = MonsterAdditionalSavedDamageAttack::Matches(*this, monster)) {
        return attack;
    }
    if (auto attack = ParalyzingPoisonAttack::Matches(*this, monster)) {
        return attack;
    }
    if (auto attack = PoisonedConditionAttack::Matches(*this, monster)) {
        return attack;
    }
    if (auto spellcasting = MonsterSpellcasting::Matches(*this, monster)) {
        return spellcasting;
    }
    // Recognised by its wording, whatever the entry is called, and then given the shared record. A
    // monster has no class level to pass, hence the null.
    if (StatBlockText::Match(packTacticsRegex(), *this, monster).Matched()) {
        return MonsterAbilities::packTactics.GetAbility(monster, nullptr);
    }
    if (auto breath = ElementalBreath::Matches(*this, monster)) {
        return breath;
    }
    if (name == "Web (Recharge 5-6)") {
        return std::make_shared<WebAbility>(&monster, desc);
    }
    if (const AbilityData* shared = MonsterAbilities::Find(name)) {
        return shared->GetAbility(monster, nullptr);
    }
    // Shown with their text only.
    if (name.starts_with("Multiattack") || std::ranges::find(noopAbilties, name) != noopAbilties.end()) {
        // The record is made for this entry alone and nothing else owns it, so the ability has to.
        // The shared records above are constants and need no owner.
        return std::make_shared<MonsterEntryAbility>(&monster,
                                                     std::make_shared<const AbilityData>(name, desc));
    }
    // Callers must expect null for an entry that no reader knows.
    return nullptr;
}

// Stat-block entries in change records.

void ChangeData::Set(std::string_view key, const std::vector<MonsterAbility>& abilities) {
    StoreText(key, ChangeDataCodec::JoinOrNone(abilities, listSeparator, &MonsterAbility::ToString));
}

std::optional<std::vector<MonsterAbility>> ChangeData::GetMonsterAbilities(std::string_view key) const {
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<MonsterAbility> abilities;
    // The marker stands for a list that is there but empty, as opposed to a missing key, which
    // gives no list at all.
    if (*text == ChangeDataCodec::emptyList) {
        return abilities;
    }
    for (const std::string& part : StringExtensions::Split(*text, listSeparator)) {
        if (auto ability = MonsterAbility::TryParse(part)) {
            abilities.push_back(std::move(*ability));
        } else {
            // A part that does not parse is logged and dropped, and the rest of the list is still
            // read.
            ErrorLogger::Log("Could not parse monster ability: " + part, false);
        }
    }
    return abilities;
}

} // namespace talemoot
