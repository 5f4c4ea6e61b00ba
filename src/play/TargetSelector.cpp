/*
 * Runs one targeting session at a time, from opening to closing. Choose passes the options to
 * InternalChoose, which closes a running session, resets the choice, draws the squares in range,
 * and registers for taps and for events that end the session. Taps then change the shared choice
 * (targets, exclusions, point), and UpdateConfirmedActionView turns it into bar text and, when
 * Ready agrees, a go button. Use copies the choice into a selection, may ask for confirmation,
 * runs the callback and closes through Cancel. Answers that arrive later compare the openings
 * counter first, so they cannot act on a different session.
 */
#include "play/TargetSelector.h"

#include "board/LightingManager.h"
#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "board/PointerHandler.h"
#include "engine/Scene.h"
#include "features/BarbarianAbilities.h"
#include "features/WizardAbilities.h"
#include "play/Ability.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"
#include "play/Indicator.h"
#include "play/PlayManager.h"
#include "play/TargetSquare.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "rules/PlayerCharacter.h"
#include "spells/Spell.h"
#include "spells/SpellAbility.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/MarkupText.h"
#include "util/NumberText.h"
#include "util/RectIntExtensions.h"
#include "util/Units.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace talemoot {
namespace {

// Compares addresses through the handles, so two entities with equal contents still count as
// different.
bool Holds(const std::vector<engine::ObjectHandle<Entity>>& set, const Entity& entity) {
    return std::ranges::any_of(set, [&entity](const auto& handle) { return handle.Get() == &entity; });
}

// Skips handles whose entity is gone and keeps the stored order, so the result can be shorter than
// the set.
std::vector<Entity*> Existing(const std::vector<engine::ObjectHandle<Entity>>& set) {
    std::vector<Entity*> found;
    for (const auto& handle : set) {
        if (Entity* entity = handle.Get()) {
            found.push_back(entity);
        }
    }
    return found;
}

// Floor is needed for negative coordinates: -0.5 belongs to square -1, while a plain cast would
// round toward zero and give 0.
engine::Vector2Int Floored(engine::Vector2 point) {
    return {static_cast<int32_t>(std::floor(point.x)), static_cast<int32_t>(std::floor(point.y))};
}

} // namespace

TargetSelector::TargetSelector(std::string objectName)
    : SceneObject(std::move(objectName)) {
    // The tool starts hidden, matching shown = false; Show is what activates it.
    SetActive(false);
}

TargetSelector::~TargetSelector() {
    RemoveRegistrations();
    // The handler is cleared only while it is still this tool, so another handler that took over
    // is left in place.
    if (PointerHandler::instance && PointerHandler::instance->selectionHandler == this) {
        PointerHandler::instance->selectionHandler = nullptr;
    }
}

// Keeps the found tool in instance, so the scene is searched again only when none is stored or the
// stored one was destroyed. With several tools in the scene it logs the fact and still uses the
// first.
TargetSelector* TargetSelector::Instance() {
    if (instance != nullptr && !instance->Destroyed()) {
        return instance;
    }
    if (engine::Scene::current == nullptr) {
        ErrorLogger::Log("no instances of TargetSelector were found!");
        return nullptr;
    }
    const std::vector<TargetSelector*> all = engine::Scene::current->FindAll<TargetSelector>();
    if (all.empty()) {
        ErrorLogger::Log("no instances of TargetSelector were found!");
        return nullptr;
    }
    if (all.size() > 1) {
        ErrorLogger::Log("multiple instances of TargetSelector were found!");
    }
    instance = all.front();
    return instance;
}

// Reads instance directly instead of calling Instance(), so merely asking neither searches the
// scene nor logs an error.
bool TargetSelector::Enabled() {
    return instance != nullptr && !instance->Destroyed() && instance->shown;
}

void TargetSelector::Choose(std::shared_ptr<ActiveAbility> aimed) {
    if (!aimed) {
        ErrorLogger::Log("argument error: ability");
        return;
    }
    if (TargetSelector* tool = Instance()) {
        // The plain pointer is taken before aimed is moved away, because the order in which the
        // call's arguments are evaluated is not fixed. The lambda does not own the ability either;
        // it relies on the tool's ability member, and on the copy RunCallback holds, to keep it
        // alive.
        ActiveAbility* raw = aimed.get();
        tool->InternalChoose(
            raw->Name(), raw->TargetingOptions(),
            [raw](const TargetSelection& selection) { raw->TargetSelected(&selection); }, std::move(aimed));
    }
}

void TargetSelector::Choose(std::string shownName, const TargetOptions& options, Callback resultCallback) {
    if (TargetSelector* tool = Instance()) {
        tool->InternalChoose(std::move(shownName), options, std::move(resultCallback), nullptr);
    }
}

// Later steps depend on earlier ones here: the old session must close before its fields are
// overwritten, the ability must be stored before SculptCount and DrawGrid read it, and Show must
// come before anything that refreshes the bar.
void TargetSelector::InternalChoose(std::string shownName, const TargetOptions& options,
                                    Callback resultCallback, std::shared_ptr<ActiveAbility> aimed) {
    ScreenPort& screens = ScreenPort::Get();
    // Cancel needs the old target list to restore the materials of highlighted entities, so it
    // runs before the new values are stored. The earlier session's callback is not run.
    if (shown) {
        screens.HideActionBar();
        Cancel();
    }
    targetingName = std::move(shownName);
    ability = std::move(aimed);
    targetOptions = options;
    callback = std::move(resultCallback);
    useText = "Use";
    // The ability's verb replaces "Use" on the go button, unless it is empty.
    if (ability) {
        if (std::string verb = ability->Verb(); !verb.empty()) {
            useText = std::move(verb);
        }
    }
    using AreaType = TargetOptions::AreaType;
    const AreaType area = targetOptions.areaType;
    std::optional<std::string_view> refusal;
    // The first case applies with or without an ability: a cone with numTargets 2 is refused,
    // while the same cone with numTargets 0 goes on. The other three cases need a creature to
    // start from, so they are refused only without an ability.
    if (!targetOptions.areaOrEntity && (area == AreaType::cone || area == AreaType::line) &&
        targetOptions.numTargets >= 1) {
        refusal = "Not yet implemented: choosing targets inside a non-box area";
    } else if (!ability && targetOptions.numTargets == 0 && !targetOptions.chooseLocation) {
        refusal = "Not yet implemented: choosing self when no character selected.";
    } else if (!ability && area == AreaType::line) {
        refusal = "Not yet implemented: line when no character selected.";
    } else if (!ability && area == AreaType::cone) {
        refusal = "Not yet implemented: cone when no character selected.";
    }
    // Nothing of the new session has been shown or registered yet, so dropping the ability and
    // callback is all there is to undo. An earlier session stays closed even though the new one is
    // refused.
    if (refusal) {
        ability = nullptr;
        callback = {};
        ScreenPort::Prompt(*refusal);
        return;
    }
    // Fixed for the whole session; Click compares the number of excluded entities with this value.
    numExclusions = SculptCount();
    screens.ShowActionBar("", [this] { Cancel(); });
    targetPosition.reset();
    targetEntities.clear();
    excludedEntities.clear();
    DrawGrid();
    if (PointerHandler::instance) {
        PointerHandler::instance->selectionHandler = this;
    }
    Show();
    if (LightingManager::instance) {
        // Hide makes the matching UnfixVision call, so the two have to stay paired.
        LightingManager::instance->FixVision(!ability);
    }
    // With no targets to pick and no point to choose, the choice is settled by the user alone: the
    // user becomes the target, or a box is laid around the user's centre. This must follow Show,
    // since the bar is not refreshed while the tool is hidden.
    if (targetOptions.numTargets == 0 && !targetOptions.chooseLocation) {
        if (Character* user = User()) {
            if (area == AreaType::none) {
                Target(*user);
            } else if (area == AreaType::box) {
                targetPosition = user->Center();
                SelectBox();
            }
        }
    }
    // Needed for sessions that start with nothing chosen, where no earlier call has filled in the
    // text.
    UpdateConfirmedActionView();
}

Character* TargetSelector::User() const {
    return ability ? ability->character : nullptr;
}

// Cones and lines start at the user, so their length is also their reach: a cone with areaSize 3
// gives 3, whatever range says.
int32_t TargetSelector::Range() const {
    using AreaType = TargetOptions::AreaType;
    return targetOptions.areaType == AreaType::cone || targetOptions.areaType == AreaType::line
               ? targetOptions.areaSize
               : targetOptions.range;
}

// Zero unless the ability is an evocation spell with an area and its user has sculptSpells.
// Otherwise it is one more than the cast level, so a spell cast at level 3 allows 4 exclusions.
int32_t TargetSelector::SculptCount() const {
    const auto* spell = dynamic_cast<const SpellAbility*>(ability.get());
    const Character* user = User();
    if (!spell || !user || targetOptions.areaType == TargetOptions::AreaType::none ||
        spell->spell->school != Spell::School::evocation ||
        !user->HasAbility(WizardAbilities::sculptSpells)) {
        return 0;
    }
    return spell->castLevel + 1;
}

// Each manager is remembered by handle beside its token, so RemoveRegistrations can later reach
// exactly the object that was registered with, if it still exists. A change of active entity, a
// received log entry or a map change ends the session.
void TargetSelector::Show() {
    shown = true;
    // Raised on each opening, which makes the value held by a waiting dialog or routine from an
    // earlier session stale.
    ++openings;
    SetActive(true);
    if (PlayManager* play = PlayManager::instance) {
        registeredPlay = engine::ObjectHandle<PlayManager>(play);
        activeEntityToken = play->activeEntityChangedCallbacks.Add([this] { CancelChoosing(); });
    }
    if (LogManager* logs = LogManager::instance) {
        registeredLogs = engine::ObjectHandle<LogManager>(logs);
        logToken = logs->logReceivedCallbacks.Add([this] { CancelChoosing(); });
    }
    if (MapManager* maps = MapManager::instance) {
        registeredMaps = engine::ObjectHandle<MapManager>(maps);
        mapToken = maps->delegates.Add([this] { CancelChoosing(); });
    }
    toggledCallbacks.Run();
}

// The early return makes a second call do nothing, so toggledCallbacks run once per closing. Since
// shown is cleared first, code called from here already sees the tool as closed.
void TargetSelector::Hide() {
    if (!shown) {
        return;
    }
    shown = false;
    SetActive(false);
    // During shutdown the managers are left alone; the destructor still removes the registrations
    // from those that exist.
    if (PlayManager::appShutdown) {
        return;
    }
    if (PointerHandler::instance && PointerHandler::instance->selectionHandler == this) {
        PointerHandler::instance->selectionHandler = nullptr;
    }
    RemoveRegistrations();
    if (LightingManager::instance) {
        LightingManager::instance->UnfixVision();
    }
    toggledCallbacks.Run();
}

void TargetSelector::RemoveRegistrations() {
    if (PlayManager* play = registeredPlay.Get()) {
        play->activeEntityChangedCallbacks.Remove(activeEntityToken);
    }
    if (LogManager* logs = registeredLogs.Get()) {
        logs->logReceivedCallbacks.Remove(logToken);
    }
    if (MapManager* maps = registeredMaps.Get()) {
        maps->delegates.Remove(mapToken);
    }
    // Emptying the handles lets this run again without removing a token twice, as happens when the
    // destructor follows Hide.
    registeredPlay = {};
    registeredLogs = {};
    registeredMaps = {};
}

// Throws away the targets, exclusions and point, so a caller that still needs the choice must copy
// it first, as Use does.
void TargetSelector::Cancel() {
    UntargetAll();
    ClearSquares(targetSquares);
    ClearSquares(aoeSquares);
    if (targetPositionIndicator) {
        targetPositionIndicator->Hide();
    }
    Hide();
}

void TargetSelector::CancelChoosing() {
    ScreenPort::Get().CancelActionBar();
    // Without a bar to run it, the tool closes itself.
    if (shown) {
        Cancel();
    }
}

bool TargetSelector::ClickWhereStands(const Entity& entity) {
    return Click(entity.Center());
}

// Returns true when the tap has been dealt with, which includes taps that only flash a message. It
// returns false when there is nothing to pick and the point cannot be chosen or moved.
bool TargetSelector::Click(Entity& entity) {
    ScreenPort& screens = ScreenPort::Get();
    const int32_t count = static_cast<int32_t>(Targets().size());
    if (IsTarget(entity)) {
        // A second tap on a picked target drops it. With numTargets 0 the targets come from the
        // area instead, so the tap excludes the creature while exclusions remain. If none were
        // granted, it moves the chosen point to the creature. With 4 granted and 4 used, it only
        // flashes the limit.
        if (targetOptions.numTargets != 0) {
            Untarget(entity);
        } else if (static_cast<int32_t>(Excluded().size()) < numExclusions) {
            Exclude(entity);
        } else if (numExclusions <= 0) {
            if (targetOptions.chooseLocation) {
                ClickWhereStands(entity);
            }
        } else {
            screens.Flash("Maximum number of excluded targets reached: " + NumberText::Format(numExclusions));
        }
        return true;
    }
    if (targetOptions.numTargets == 0) {
        return targetOptions.chooseLocation && ClickWhereStands(entity);
    }
    const auto full = [&] {
        screens.Flash("Already selected " + NumberText::Format(count) + " targets.");
        return true;
    };
    // Picking inside a box takes two stages: the first tap places the box, and later taps pick
    // within it. Once every target has been dropped, count is 0 again and the next tap places the
    // box anew.
    if (!targetOptions.areaOrEntity && targetOptions.areaType == TargetOptions::AreaType::box) {
        if (!targetPosition || count == 0) {
            ClickWhereStands(entity);
            return true;
        }
        // Integer division, measured from the square that holds the point: areaSize 5 allows a
        // distance of 2, and a distance of 3 is refused.
        if (entity.Distance(Floored(*targetPosition)) > targetOptions.areaSize / 2) {
            screens.Flash(entity.Name() + " is out of range.");
            return true;
        }
        if (count >= targetOptions.numTargets) {
            return full();
        }
    } else {
        Character* user = User();
        // Without a user there is nothing to measure from, so no range limit applies.
        if (user && entity.Distance(*user) > Range()) {
            screens.Flash(entity.Name() + " is out of range.");
            return true;
        }
        // Tapping a player character stands for the things they carry, so a list is offered
        // instead of testing the character against the filter. The picked item returns through
        // ChooseItem to Click and passes the range and filter checks itself.
        if (targetOptions.entityFilter && targetOptions.entityFilter->onlyItems &&
            dynamic_cast<PlayerCharacter*>(&entity)) {
            return ChooseItemOf(entity);
        }
        if (!targetOptions.Matches(entity, user)) {
            screens.Flash(entity.Name() + " is not a valid target for " + targetingName + ".");
            return true;
        }
        // A single target is swapped rather than reported as full. With areaOrEntity everything is
        // cleared, since a chosen area may be what has to give way.
        if (count == 1 && targetOptions.numTargets == 1) {
            if (targetOptions.areaOrEntity) {
                UntargetAll();
            } else if (Entity* old = Targets().front()) {
                Untarget(*old);
            }
        } else if (count >= targetOptions.numTargets) {
            return full();
        } else if (targetOptions.areaOrEntity && targetPosition) {
            // Choosing an entity drops a chosen area.
            UntargetAll();
        }
    }
    Target(entity);
    if (PlayManager::instance) {
        PlayManager::instance->Select(&entity);
    }
    return true;
}

// The cast relies on Click having checked that the entity is a PlayerCharacter. The user's own
// character offers all matching children, while another character offers only matching equipment.
bool TargetSelector::ChooseItemOf(Entity& entity) {
    auto& owner = static_cast<PlayerCharacter&>(entity);
    std::vector<Entity*> candidates;
    std::string title;
    const Character* user = User();
    if (&entity == user) {
        title = "Target one of your items:";
        for (Entity* child : owner.Children()) {
            if (child && targetOptions.Matches(*child, user)) {
                candidates.push_back(child);
            }
        }
    } else {
        title = "Target a piece of " + LiteralMarkup(entity.Name()) + "'s Equipment:";
        for (Equipment* item : owner.equipment) {
            if (item && targetOptions.Matches(*item, user)) {
                candidates.push_back(item);
            }
        }
    }
    if (candidates.empty()) {
        ScreenPort::Get().Flash(entity.Name() + " has no equipment to target.");
        return true;
    }
    std::vector<std::string> labels;
    std::vector<engine::ObjectHandle<Entity>> items;
    for (Entity* candidate : candidates) {
        labels.push_back(candidate->Name());
        items.emplace_back(candidate);
    }
    // "Cancel" has a label but no entry in items, so its index equals items.size() and the bounds
    // check drops it: with two items, 0 and 1 pick and 2 does nothing.
    labels.emplace_back("Cancel");
    const std::uint64_t opening = openings;
    ScreenPort::Get().ShowChoice(
        title, std::move(labels),
        [this, opening, items](int32_t index) {
            if (!shown || openings != opening || index < 0 ||
                static_cast<std::size_t>(index) >= items.size()) {
                return;
            }
            // The handle may have emptied while the dialog was open; ChooseItem ignores a null
            // item.
            ChooseItem(items[static_cast<std::size_t>(index)].Get());
        },
        DialogOptions{.useVerticalButtons = true, .allowBackgroundCancel = true});
    return true;
}

void TargetSelector::ChooseItem(Entity* item) {
    if (item) {
        Click(*item);
    }
}

// A new point replaces the whole earlier choice, including targets and exclusions. An out-of-range
// point is reported and leaves the earlier choice as it was.
bool TargetSelector::Click(engine::Vector2 point) {
    if (!targetOptions.chooseLocation) {
        return false;
    }
    if (Character* user = User(); user && user->Distance(Floored(point)) > Range()) {
        ScreenPort::Get().Flash("Point is out of range.");
        return true;
    }
    // Must come before the assignment, because UntargetAll also resets targetPosition.
    UntargetAll();
    targetPosition = point;
    ClearSquares(aoeSquares);
    SelectArea();
    UpdateConfirmedActionView();
    return true;
}

bool TargetSelector::IsTarget(const Entity& entity) const {
    return Holds(targetEntities, entity);
}

bool TargetSelector::IsExcluded(const Entity& entity) const {
    return Holds(excludedEntities, entity);
}

// Also sweeps out handles whose entity no longer exists.
bool TargetSelector::RemoveExcluded(const Entity& entity) {
    return std::erase_if(excludedEntities, [&entity](const auto& handle) {
               return handle.Get() == &entity || handle.Get() == nullptr;
           }) > 0;
}

std::vector<Entity*> TargetSelector::Targets() const {
    return Existing(targetEntities);
}

std::vector<Entity*> TargetSelector::Excluded() const {
    return Existing(excludedEntities);
}

// Keeps an entity from being both target and excluded; Exclude does the same from the other side.
// Targeting an entity twice adds no second entry.
void TargetSelector::Target(Entity& entity) {
    RemoveExcluded(entity);
    if (!IsTarget(entity)) {
        targetEntities.emplace_back(&entity);
    }
    if (targetMaterial) {
        entity.TempMaterial(targetMaterial);
    }
    UpdateConfirmedActionView();
}

bool TargetSelector::Untarget(Entity& entity) {
    // Read before the erase, which removes the evidence. Only a real target has its materials
    // restored and its selection dropped.
    const bool was = IsTarget(entity);
    std::erase_if(targetEntities, [&entity](const auto& handle) {
        return handle.Get() == &entity || handle.Get() == nullptr;
    });
    if (!was) {
        return false;
    }
    entity.RestoreMaterials();
    UpdateConfirmedActionView();
    if (PlayManager* play = PlayManager::instance; play && play->selectedEntity == &entity) {
        play->Unselect();
    }
    return true;
}

void TargetSelector::Exclude(Entity& entity) {
    Untarget(entity);
    if (!IsExcluded(entity)) {
        excludedEntities.emplace_back(&entity);
    }
    // Untarget refreshed the bar before the exclusion was stored, so this second refresh is what
    // shows the new count.
    UpdateConfirmedActionView();
}

// Leaves the bar text as it is: callers that keep the tool open must refresh it afterwards,
// through Target or UpdateConfirmedActionView. The squares marking the range stay too.
void TargetSelector::UntargetAll() {
    for (Entity* target : Targets()) {
        target->RestoreMaterials();
    }
    ClearSquares(aoeSquares);
    if (targetPositionIndicator) {
        targetPositionIndicator->Hide();
    }
    targetEntities.clear();
    excludedEntities.clear();
    targetPosition.reset();
}

// Entities that no longer exist do not count. With areaOrEntity either a point or a target is
// enough; otherwise each required part must be present. One target out of numTargets 3 is already
// enough, and a choice of self needs nothing more.
bool TargetSelector::Ready() const {
    const bool anyTarget = !Targets().empty();
    if (targetOptions.areaOrEntity) {
        return targetPosition.has_value() || anyTarget;
    }
    if (targetOptions.numTargets > 0 && !anyTarget) {
        return false;
    }
    return !(targetOptions.chooseLocation && !targetPosition);
}

// Has to be called after each change to the choice, since both the text and the go button are
// worked out afresh from it. With numTargets 3 and two picked, the second line reads "2 / 3
// selected".
void TargetSelector::UpdateConfirmedActionView() {
    if (!shown) {
        return;
    }
    const std::string& n = targetingName;
    const std::vector<Entity*> targets = Targets();
    std::string text;
    if (targetOptions.areaOrEntity) {
        text = "Choose target for " + n + ":";
    } else if (targetOptions.numTargets == 0) {
        if (!targetOptions.chooseLocation) {
            text = n + ": self";
        } else if (targetOptions.areaType != TargetOptions::AreaType::none) {
            text = "Choose target area for " + n + ": ";
        } else {
            text = "Choose target point for " + n + ": ";
        }
    } else if (targetOptions.numTargets == 1) {
        text = targets.empty() ? "Choose target for " + n + ":" : n + ": " + targets.front()->Name();
    } else {
        text = "Choose targets for " + n + ":\n" + NumberText::Format(static_cast<int32_t>(targets.size())) +
               " / " + NumberText::Format(targetOptions.numTargets) + " selected";
    }
    if (const int32_t sculpt = SculptCount(); sculpt > 0) {
        text += "\nCan Sculpt Spell: " + NumberText::Format(static_cast<int32_t>(Excluded().size())) + "/" +
                NumberText::Format(sculpt);
    }
    ScreenPort& screens = ScreenPort::Get();
    screens.UpdateActionBarText(text);
    // The go button is withdrawn as soon as the choice stops being complete, for example when the
    // last target is dropped.
    if (Ready()) {
        screens.ShowActionBarGo(useText, [this] { Use(); });
    } else {
        screens.HideActionBarGo();
    }
}

void TargetSelector::Reshow() {
    if (shown) {
        StartRoutine(ReshowNextFrame(openings));
    }
}

engine::Routine TargetSelector::ReshowNextFrame(std::uint64_t opening) {
    co_await engine::NextFrame{};
    // A frame has passed, so the tool may have closed or begun another session, whose bar must not
    // be overwritten.
    if (!shown || openings != opening) {
        co_return;
    }
    // The bar returns with empty text, so the refresh has to follow to restore the description and
    // go button.
    ScreenPort::Get().ShowActionBar("", [this] { Cancel(); });
    UpdateConfirmedActionView();
}

void TargetSelector::RunCallback(const TargetSelection& selection) {
    // Copied first: the callback may open the tool again, which replaces the stored one.
    const Callback run = callback;
    // The callback made by Choose holds only a plain pointer to the ability. This copy keeps the
    // ability alive if the callback opens the tool again and replaces the member.
    const std::shared_ptr<ActiveAbility> keep = ability;
    if (run) {
        run(selection);
    }
}

// Only the entity pointers are replaced when the answer comes; the point and area sizes are used
// as they were when the question was asked.
void TargetSelector::ConfirmThenRun(const std::string& question, TargetSelection selection) {
    const std::uint64_t opening = openings;
    // The answer may come after a target left the board: the targets are looked up again by id.
    std::vector<std::string> targetIds;
    for (const Entity* target : selection.entities) {
        targetIds.push_back(target->id);
    }
    ScreenPort::Get().ConfirmOrCancel(
        question,
        [this, opening, selection, targetIds] {
            if (!shown || openings != opening) {
                return;
            }
            TargetSelection answered = selection;
            answered.entities.clear();
            for (const std::string& id : targetIds) {
                Entity* target = ModelManager::instance ? ModelManager::instance->GetEntity(id) : nullptr;
                if (target == nullptr) {
                    // A target that left ends the use with nothing done.
                    Cancel();
                    return;
                }
                answered.entities.push_back(target);
            }
            RunCallback(answered);
            Cancel();
        },
        [this, opening] {
            // Declining keeps the session and its choice, and only brings the bar back.
            if (shown && openings == opening) {
                Reshow();
            }
        });
}

// Questions arise only for a harmful ability with a user. The checks run in a fixed order: a
// charmer among the targets blocks the use, then the user as target is confirmed, then an ally.
void TargetSelector::Use() {
    if (!shown) {
        return;
    }
    Character* user = User();
    const bool harmful = ability && ability->Harmful();
    if (harmful && user) {
        // A raging user with mindlessRage skips the charm check altogether.
        const bool mindless =
            user->HasAbility(BarbarianAbilities::mindlessRage) && user->HasEffect<RageEffect>();
        if (!mindless) {
            for (const auto& effect : user->effects) {
                const auto* charmed = dynamic_cast<const Charmed*>(effect.get());
                Character* charmer = charmed ? charmed->Charmer() : nullptr;
                if (charmer && IsTarget(*charmer)) {
                    ScreenPort::Prompt("Cannot target " + LiteralMarkup(charmer->Name()) + " with " +
                                       LiteralMarkup(ability->Name()) + ". They have charmed you!");
                    Reshow();
                    return;
                }
            }
        }
    }
    // Copied out of the members before Cancel clears them.
    TargetSelection selection;
    selection.entities = Targets();
    selection.position = targetPosition;
    selection.areaSize = targetOptions.areaSize;
    selection.areaSizeSecondary = targetOptions.areaSizeSecondary;
    selection.areaType = targetOptions.areaType;
    if (!harmful || !user) {
        RunCallback(selection);
        Cancel();
        return;
    }
    // Tested before the ally loop, because the user also matches their own friendly value and
    // would otherwise get the general question.
    if (IsTarget(*user)) {
        ConfirmThenRun("Target yourself with <i>" + LiteralMarkup(ability->Name()) + "</i>?",
                       std::move(selection));
        return;
    }
    for (Entity* target : selection.entities) {
        // Targets that are not characters fail the cast and raise no question. The first ally
        // found is the only one named, even if several are targeted.
        if (const auto* ally = dynamic_cast<const Character*>(target);
            ally && ally->friendly == user->friendly) {
            ConfirmThenRun("Are you sure you want to target " + LiteralMarkup(ally->Name()) + " with <i>" +
                               LiteralMarkup(ability->Name()) + "</i>?",
                           std::move(selection));
            // The loop must end here, since the vector it walks has just been moved from.
            return;
        }
    }
    RunCallback(selection);
    Cancel();
}

// Removes the markers but keeps the holder, which PlaceSquare uses again. A null holder means no
// square has been placed under it yet.
void TargetSelector::ClearSquares(engine::SceneObject* holder) {
    if (!holder) {
        return;
    }
    // Left under their parent until the frame ends, which drops them all in one pass.
    for (engine::SceneObject* square : holder->Children()) {
        square->Destroy();
    }
}

// The holder is taken by reference, so the one created on first use is stored in the caller's
// member. The comparison of addresses tells which member that is and picks its name.
void TargetSelector::PlaceSquare(const engine::NodeTemplate& look, engine::SceneObject*& holder,
                                 engine::Vector2Int square) {
    if (!holder) {
        // Under the tool, so that they go out of sight with it.
        holder = &GetScene().Create<engine::SceneObject>(&holder == &targetSquares ? "TargetSquares"
                                                                                   : "AoeSquares");
        holder->SetParent(this);
    }
    // The namespace is needed because, inside this class, plain TargetSquare names the member
    // function.
    auto& marker = GetScene().Create<talemoot::TargetSquare>("TargetSquare");
    look.CopyInto(marker);
    marker.SetName("TargetSquare");
    marker.SetParent(holder);
    marker.Initialize(square);
}

// A model missing from the catalogue is logged and leaves the template as it was, so the remaining
// ones are still set.
void TargetSelector::Dress(const ModelManager& models, MaterialManager& materials, Indicator& pointMarker) {
    const auto look = [&models](std::string_view model, engine::NodeTemplate& tree) {
        if (const ModelTemplate* found = models.GetTemplate(model)) {
            tree = found->tree;
        } else {
            ErrorLogger::Log("targeting model " + std::string(model) + " is not in the catalogue");
        }
    };
    look("target square", squareTemplate);
    look("target square long range", longRangeSquareTemplate);
    look("target square area", areaSquareTemplate);
    engine::NodeTemplate marker;
    look("target point marker", marker);
    // Whether the marker is showing is saved and put back around the copy, so dressing it neither
    // reveals nor hides it.
    const bool markerShown = pointMarker.ActiveSelf();
    marker.CopyInto(pointMarker);
    pointMarker.SetActive(markerShown);
    targetPositionIndicator = &pointMarker;
    // Without this material Target still records its entities, but they get no highlight.
    targetMaterial = materials.Get("TargetHighlight");
    if (!targetMaterial) {
        ErrorLogger::Log("targeting material TargetHighlight is not in the catalogue");
    }
}

// With a user the squares within Range() are marked; without one, every square of the map's bounds
// is, all in the in-range look. The max edges are left out: xMin 2 and xMax 5 give columns 2, 3
// and 4.
void TargetSelector::DrawGrid() {
    ClearSquares(targetSquares);
    if (Character* user = User()) {
        const int32_t range = Range();
        const engine::RectInt rect = RectIntExtensions::SpacesInRange(user->RectInt(), range);
        for (int32_t x = rect.xMin(); x < rect.xMax(); ++x) {
            for (int32_t y = rect.yMin(); y < rect.yMax(); ++y) {
                // When the two ranges are equal, no distance is measured and every square gets the
                // near look. With range 12 and shortRange 6, a square at distance 8 gets the
                // long-range look.
                const bool near = range == targetOptions.shortRange ||
                                  user->Distance(engine::Vector2Int{x, y}) <= targetOptions.shortRange;
                PlaceSquare(near ? squareTemplate : longRangeSquareTemplate, targetSquares, {x, y});
            }
        }
        return;
    }
    if (MapManager* maps = MapManager::instance) {
        const engine::RectInt bounds = maps->GetBounds();
        for (int32_t x = bounds.xMin(); x < bounds.xMax(); ++x) {
            for (int32_t y = bounds.yMin(); y < bounds.yMax(); ++y) {
                PlaceSquare(squareTemplate, targetSquares, {x, y});
            }
        }
    }
}

} // namespace talemoot
