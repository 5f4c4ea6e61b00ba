/*
 * Turns a monster's stat-block entry into a usable breath ability and carries out each use of it.
 * Matches reads the name, then the description, converts the captured groups and builds the
 * ability only when every conversion succeeds. TargetSelected gathers everything one use does
 * (message, recharge, turning, animation, saved damage) in a single list and sends it at the end.
 * Sizes are kept in feet on the ability but handed to targeting in squares.
 */
#include "features/ElementalBreath.h"

#include "board/AnimationManager.h"
#include "features/MonsterAbility.h"
#include "features/RechargingEffect.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/Damage.h"
#include "spells/DamagingSpellAbility.h"
#include "sync/ErrorLogger.h"
#include "util/EnumNames.h"
#include "util/EnumParse.h"
#include "util/NumberText.h"
#include "util/Regex.h"
#include "util/Utf16.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>
#include <vector>

namespace talemoot {
namespace {

// Longer stat-block texts are read by no pattern.
constexpr std::size_t longestText = 3000;
// A captured number above its limit makes Matches return nothing; it is not cut down to the limit.
constexpr int32_t mostFeet = 1000;
constexpr int32_t mostDice = 100;
constexpr int32_t mostSides = 100;
// The division is in whole numbers: a 60-foot length becomes 12 squares and a 5-foot width 1, and
// any remainder is dropped.
constexpr int32_t feetPerSquare = 5;

// The whole group as a number from low to high; none for anything else (digits of other
// scripts, more than 32 bits).
std::optional<int32_t> Number(std::string_view digits, int32_t low, int32_t high) {
    int32_t value = 0;
    // An empty group is an error for from_chars, so it gives none and not 0. The end check refuses
    // digits followed by anything else.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<int32_t> Number(std::string_view digits) {
    return Number(digits, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// Finds the enumerator a word names, whatever its case; an unknown word gives none, which makes
// Matches refuse the entry.
template <NamedEnum E> std::optional<E> Member(std::string_view word) {
    E member{};
    return EnumParse::TryParseIgnoreCase(word, member) ? std::optional<E>(member) : std::nullopt;
}

// The groups of a match by name.
class Groups {
public:
    // Keeps a reference to the pattern, not a copy, so the pattern must outlive this object. The
    // patterns used here are function statics, which do.
    Groups(const Regex& pattern, std::vector<std::string> found)
        : regex{pattern}
        , groups{std::move(found)} {}
    const std::string& operator[](std::string_view group) const { return groups[regex.GroupNumber(group)]; }

private:
    const Regex& regex;
    std::vector<std::string> groups;
};

std::optional<Groups> Read(const Regex& regex, std::string_view text) {
    auto found = regex.Search(text);
    return found ? std::optional<Groups>(std::in_place, regex, std::move(*found)) : std::nullopt;
}

} // namespace

// Compiled once, on first use. For "60-foot cone" the areaType group holds "cone"; for a line it
// holds the whole phrase, such as "line that is 5 feet wide", with 5 in areaSizeSecondary.
const Regex& ElementalBreath::descRegex() {
    static const Regex regex{
        R"(^The [\w\s]+ exhales [\w\s]+ in an? (?<areaSize>\d+)-foot (?<areaType>cone|line that is (?<areaSizeSecondary>\d+) (ft\.|feet) wide)\. Each creature.*must make a DC (?<dc>\d+) (?<saveType>\w+) saving throw, taking \d+ \((?<diceCount>\d+)d(?<diceSize>\d+)\) (?<damageType>\w+) damage on a failed save, or half as much damage on a successful one\.( Being underwater doesn't grant resistance against this damage\.)?$)"};
    return regex;
}

// "Fire Breath (Recharge 5-6)" gives the name "Fire Breath" and "5-" in the group five; "(Recharge
// 6)" leaves that group out.
const Regex& ElementalBreath::nameRegex() {
    static const Regex regex{R"(^(?<name>\w+ Breath) \(Recharge (?<five>5-)?6\)$)"};
    return regex;
}

std::shared_ptr<ElementalBreath> ElementalBreath::Matches(const MonsterAbility& data, Character& character) {
    // The length is tested before either pattern runs, so an overlong text costs no search. It is
    // counted in UTF-16 units, not bytes.
    if (Utf16::Length(data.desc) > longestText) {
        return nullptr;
    }
    const auto named = Read(nameRegex(), data.name);
    if (!named) {
        return nullptr;
    }
    const auto text = Read(descRegex(), data.desc);
    if (!text) {
        return nullptr;
    }
    // The pattern allows only "cone" or a line phrase here, so whatever is not exactly "cone" is a
    // line.
    const bool cone = (*text)["areaType"] == "cone";
    const auto length = Number((*text)["areaSize"], 0, mostFeet);
    // A cone has no width in its text, so it gets 0 directly; reading the group would give none
    // and reject every cone.
    const auto width = cone ? std::optional<int32_t>(0) : Number((*text)["areaSizeSecondary"], 0, mostFeet);
    const auto dc = Number((*text)["dc"]);
    const auto diceCount = Number((*text)["diceCount"], 0, mostDice);
    // The lowest value is 1 because a die needs a side, while a count of zero dice is accepted.
    const auto diceSize = Number((*text)["diceSize"], 1, mostSides);
    const auto saveType = Member<AbilityType>((*text)["saveType"]);
    const auto damageType = Member<DamageType>((*text)["damageType"]);
    // All seven values are dereferenced below, so one failed conversion has to end the reading
    // here, before an ability is built.
    if (!length || !width || !dc || !diceCount || !diceSize || !saveType || !damageType) {
        return nullptr;
    }
    auto breath = std::make_shared<ElementalBreath>(&character);
    breath->name = (*named)["name"];
    breath->description = data.desc;
    breath->areaType = cone ? TargetOptions::AreaType::cone : TargetOptions::AreaType::line;
    breath->areaSize = *length;
    breath->areaSizeSecondary = *width;
    breath->dc = *dc;
    breath->damageDiceCount = *diceCount;
    breath->damageDiceSize = *diceSize;
    // Only the presence of "5-" matters: with it the breath recharges on 5 or 6, without it on 6
    // alone.
    breath->rechargeOn = (*named)["five"].empty() ? 6 : 5;
    breath->saveType = *saveType;
    breath->damageType = *damageType;
    breath->targeting =
        TargetOptions{.chooseLocation = true,
                      .areaSize = *length / feetPerSquare,
                      .areaSizeSecondary = *width / feetPerSquare,
                      .areaType = breath->areaType,
                      .entityFilter = TargetOptions::EntityFilter{.creature = true, .notSelf = true}};
    return breath;
}

std::optional<std::string> ElementalBreath::LongDescription() const {
    return description + " Recharges on " + NumberText::Format(rechargeOn) + (rechargeOn == 6 ? "" : "-6");
}

std::optional<std::string> ElementalBreath::ReasonCantUse() const {
    // Asked before the general check, so a recharging breath gives that as its reason even when
    // another one applies too.
    if (RechargingCharacterCheck::Recharging(*character, *this)) {
        return "Recharging";
    }
    return ActiveAbilityReasonCantUse();
}

float ElementalBreath::Heading(engine::Vector2 from, engine::Vector2 to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    // Two equal points have no direction, and coordinates that are not finite would carry through
    // the arithmetic, so both give 0.
    if ((dx == 0 && dy == 0) || !std::isfinite(dx) || !std::isfinite(dy)) {
        return 0;
    }
    // With dx first, 0 degrees points along +y and angles grow toward +x: (1, 0) gives 90, and
    // (-1, 0) gives -90, which becomes 270 below.
    const double degrees = std::atan2(dx, dy) * 180.0 / std::numbers::pi;
    return static_cast<float>(degrees < 0 ? degrees + 360 : degrees);
}

void ElementalBreath::TargetSelected(const TargetSelection* selection) {
    if (!selection || !selection->position) {
        ErrorLogger::Log("no point chosen for " + name);
        return;
    }
    const engine::Vector2 point = *selection->position;
    std::vector<Character*> targets;
    std::vector<Entity*> targeted;
    for (Entity* entity : selection->entities) {
        auto* creature = dynamic_cast<Character*>(entity);
        // Its own breath never reaches the user, whatever the selection holds.
        if (creature && creature != character) {
            targets.push_back(creature);
            targeted.push_back(creature);
        }
    }
    std::vector<ChangeData> changes = Changes(targeted);
    changes.push_back(MessageChange(std::nullopt));
    if (TurnManager::InInitiative()) {
        RechargingEffect(name, rechargeOn).AddChanges(*character, changes);
    }
    changes.push_back(character->LookAtChange(point));
    changes.push_back(character->TriggeredAnimationChange("punch", 0, 0.5f));
    // Without an animation manager the visual is left out, but the rest of the use still goes
    // through. The effect's name is put together from type and feet, for example "FireBreath60".
    if (AnimationManager::instance) {
        changes.push_back(AnimationManager::instance->GenericChange(
            EnumName(damageType) + "Breath" + NumberText::Format(areaSize), std::nullopt,
            Heading(character->Center(), point), character, std::nullopt, std::nullopt, 0, false, 0, false));
    }
    // The full roll is for a failed save and its half for a successful one. The call adds to the
    // same list, so it must come before SendUse, which takes the list over.
    const Damage full(damageDiceCount, damageDiceSize, damageType);
    DamagingSpellAbility::BasicSavedDamageSpell(full, full.Half("saved"), saveType, dc, targets, *character,
                                                name, changes);
    SendUse(std::move(changes));
}

} // namespace talemoot
