/*
 * Resolves a cleric's turning and then plays it out on the creatures turned. TargetSelected rolls
 * a save for each living target and sorts it into destroyed, turned or not turned, gathering the
 * results in one list that SendUse takes at the end. A turned creature gets a TurnUndeadEffect,
 * which remembers the cleric by id across Save and Update, ends on damage and decides how the
 * creature spends the start of its turns.
 */
#include "features/TurnUndead.h"

#include "play/ActionEffects.h"
#include "play/DeathResult.h"
#include "play/MovementManager.h"
#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "rules/Monster.h"
#include "rules/SavingThrow.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "util/ListAndArrayExtensions.h"
#include "util/MarkupText.h"

#include <algorithm>

namespace talemoot {
namespace {

// The filter asks for undead here because TargetSelected does not test for it again.
TargetOptions Aim() {
    TargetOptions aim{.range = 0, .areaSize = 12, .areaType = TargetOptions::AreaType::box};
    aim.entityFilter = TargetOptions::EntityFilter{.undead = true};
    return aim;
}

constexpr const char* turnedRules =
    "A turned creature must spend its turns trying to move as far away from the cleric as it can, and it "
    "can't willingly move to a space within 30 feet of the cleric. It also can't take reactions. For its "
    "action, it can use only the Dash action or try to escape from an effect that prevents it from "
    "moving. If there's nowhere to move, the creature can use the Dodge action. The turning ends after a "
    "minute or when the creature takes any damage.";

// " was destoyed" for one name, " were destoyed" for more.
std::string Group(const std::vector<std::string>& names, const std::string& what) {
    return " " + ListAndArrayExtensions::ToSentence(names) + (names.size() == 1 ? " was " : " were ") + what;
}

} // namespace

TurnUndead::Data::Data(std::string recordName, std::string summary, std::string rulesText)
    : FeatureRecord(std::move(recordName), std::move(rulesText), ActiveAbility::action, Aim(), true) {
    shortDescription = std::move(summary);
}

std::optional<std::string> TurnUndead::ReasonCantUse() const {
    // The base class's reason comes first, so the holy symbol is looked for only when the use
    // would otherwise be allowed.
    if (auto reason = ChannelDivinityAbility::ReasonCantUse()) {
        return reason;
    }
    const auto carried = character->ChildrenRecursive();
    // The model must match exactly. Carrying nothing at all also counts as having no symbol.
    if (std::ranges::none_of(carried, [](const Entity* item) { return item->model == "holy symbol"; })) {
        return "You don't have a holy symbol";
    }
    return std::nullopt;
}

// Steps are tried from the highest down, so the first match is the best one. Level 12 fails the
// tests for 17 and 14 and gives 2: on a failed save a monster rated 2 is destroyed and one rated 3
// is turned. No class level counts as level 0.
float TurnUndead::DestroyCR() const {
    const int32_t level = classLevel ? classLevel->Level() : 0;
    if (level >= 17) {
        return 4;
    }
    if (level >= 14) {
        return 3;
    }
    if (level >= 11) {
        return 2;
    }
    if (level >= 8) {
        return 1;
    }
    // The "none" value has to be below 0, since a monster rated 0 would pass the cr <= destroyCR
    // test against 0.
    return level >= 5 ? 0.5f : -1;
}

void TurnUndead::TargetSelected(const TargetSelection* selection) {
    const int32_t dc = 8 + character->Modifier(AbilityType::Wisdom, true, false);
    const float destroyCR = DestroyCR();
    std::vector<Character*> targets;
    // A null selection is handled like an empty one: the message says nobody is in range and
    // SendUse still runs.
    if (selection) {
        for (Entity* entity : selection->entities) {
            auto* target = dynamic_cast<Character*>(entity);
            // Entities that are not characters, and the dead, drop out here, before Changes sees
            // the targets and before any save is rolled.
            if (target && !target->dead) {
                targets.push_back(target);
            }
        }
    }
    // The pointers are copied because a vector of Character pointers does not convert to one of
    // Entity pointers. The saves, deaths, effects and closing message below all share the list
    // started here.
    std::vector<ChangeData> changes = Changes(std::vector<Entity*>(targets.begin(), targets.end()));
    std::vector<std::string> destroyed;
    std::vector<std::string> turned;
    std::vector<std::string> notTurned;
    std::vector<std::string> lines;
    for (Character* target : targets) {
        const SavingThrow save = target->RollSave(AbilityType::Wisdom, std::nullopt, dc, changes);
        const std::string name = LiteralMarkup(target->Name());
        lines.push_back(name + ": " + save.ToString());
        // Only a Monster has a rating to compare, so any other character that fails is turned,
        // whatever the cleric's level.
        const auto* monster = dynamic_cast<const Monster*>(target);
        if (save.Success()) {
            notTurned.push_back(name);
        } else if (monster && monster->cr <= destroyCR) {
            destroyed.push_back(name);
            DeathResult::KillChanges(*target, changes);
        } else {
            // Turned again: the old turning goes without its end message.
            for (const auto& effect : target->effects) {
                if (auto* already = dynamic_cast<TurnUndeadEffect*>(effect.get())) {
                    already->RemoveChanges(changes, true);
                }
            }
            turned.push_back(name);
            // Added after the old turnings are removed, so the creature is left with a single one,
            // tied to this cleric and with its full duration.
            TurnUndeadEffect(*character).AddChanges(*target, changes);
        }
    }
    std::string message = "uses <i>Turn Undead</i>:";
    if (targets.empty()) {
        message += " but no undead are in range";
    }
    if (!destroyed.empty()) {
        message += Group(destroyed, "destoyed");
    }
    if (!turned.empty()) {
        message += Group(turned, "turned");
    }
    if (!notTurned.empty()) {
        message += Group(notTurned, "not turned");
    }
    message += ".";
    std::string detail;
    for (const std::string& line : lines) {
        detail += (detail.empty() ? "" : "\n") + line;
    }
    // The save lines become the message's detail, one target to a line. With no targets there is
    // no detail at all rather than an empty one.
    changes.push_back(
        MessageChange(message, lines.empty() ? std::nullopt : std::optional<std::string>(detail)));
    SendUse(std::move(changes));
}

// Leaves the turner unset; Update fills it in when the effect is read from a map.
TurnUndeadEffect::TurnUndeadEffect()
    : NamedEffect("TurnUndeadEffect", "Turn Undead", turnedRules, true) {}

TurnUndeadEffect::TurnUndeadEffect(const Entity& turner)
    : TurnUndeadEffect() {
    turnerId = turner.id;
    // Both numbers start equal, so the whole duration is still ahead.
    totalDuration = 10;
    durationRemaining = 10;
}

Character* TurnUndeadEffect::Turner() const {
    return dynamic_cast<Character*>(Registered(turnerId));
}

void TurnUndeadEffect::Update(const StringMap& map) {
    NamedEffect::Update(map);
    const auto read = map.Get("turner");
    if (!read) {
        return;
    }
    // The id is looked up before it is kept, so the cleric must be registered by the time the
    // effect is read. Otherwise turnerId stays as it was, which for a newly made effect means no
    // turner.
    Entity* found = Registered(*read);
    if (!found) {
        ErrorLogger::Log("turner id was not found: " + *read);
        return;
    }
    if (!dynamic_cast<Character*>(found)) {
        ErrorLogger::Log("turner id was not a character: " + *read);
        return;
    }
    turnerId = *read;
}

StringMap TurnUndeadEffect::Save() const {
    StringMap map = NamedEffect::Save();
    // An unset turner is left out, so that Update takes the entry as absent instead of reporting
    // an unknown id.
    if (!turnerId.empty()) {
        map.Set("turner", turnerId);
    }
    return map;
}

void TurnUndeadEffect::OnDamageReceived(Entity*, const Damage&, std::vector<ChangeData>& changes) {
    // Any damage ends the turning, whatever its amount or source. Unlike the replacement in
    // TargetSelected, this passes false, so the end message is not held back.
    RemoveChanges(changes, false);
}

void TurnUndeadEffect::OnTurnStart(std::vector<ChangeData>& changes) {
    auto* bearer = dynamic_cast<Character*>(entity);
    if (!bearer) {
        return;
    }
    ChangeData spent = bearer->ModifyChange();
    // Recorded before the flight is worked out, so the action is spent in every outcome below.
    spent.Set("action_used", true);
    changes.push_back(std::move(spent));
    std::string message = "is turned and spends their action dodging";
    if (const Character* turner = Turner()) {
        const std::string turnerName = LiteralMarkup(turner->Name());
        // Having no MovementManager gives the same result as finding no way out: the creature
        // stays and dodges.
        const std::optional<Movement> flight =
            MovementManager::instance ? MovementManager::instance->AutoMove(*bearer, *turner) : std::nullopt;
        // Dashing takes the action itself, so this branch returns before the Dodging effect is
        // added.
        if (flight && flight->dash) {
            LogManager::MoveChanges(*bearer, *flight, true, changes);
            changes.push_back(bearer->MessageChange(
                "is turned and spends their turn moving as far away from " + turnerName + " as possible."));
            return;
        }
        if (flight) {
            LogManager::MoveChanges(*bearer, *flight, true, changes);
            message = "is turned and moves as far away from " + turnerName +
                      " as possible and spends their action dodging.";
        } else {
            message =
                "is turned, but cannot get away from " + turnerName + " and spends their action dodging";
        }
    }
    changes.push_back(bearer->MessageChange(message));
    // Reached when the creature moved without dashing, could not move, or has no registered
    // turner.
    Dodging().AddChanges(*bearer, changes);
}

} // namespace talemoot
