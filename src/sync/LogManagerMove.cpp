#include "play/Movement.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "rules/EffectArea.h"
#include "rules/PendingValues.h"
#include "rules/PlayerCharacter.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "util/RectIntExtensions.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace talemoot {
namespace {

// The effect areas on the creature's map that it does not stand in now, in the registry's order.
std::vector<EffectArea*> WatchedAreas(const Character& creature) {
    std::vector<EffectArea*> areas = EffectArea::Registered();
    std::erase_if(areas, [&](const EffectArea* area) {
        return area->MapId() != creature.MapId() || area->Overlaps(creature);
    });
    return areas;
}

// Walks the steps, letting the areas stepped into react, and gives the index of the step where
// the walk ends: where an area stops it, where the creature can move no more, or the last.
std::size_t Walk(Character& creature, const std::vector<const Movement*>& steps, bool forced,
                 std::vector<ChangeData>& changes) {
    struct Watched {
        EffectArea* area;
        engine::RectInt footprint;
    };
    std::vector<Watched> watched;
    for (EffectArea* area : WatchedAreas(creature)) {
        watched.push_back({area, area->RectInt()});
    }
    const engine::Vector2Int size = creature.OriginalSize();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const engine::RectInt rect{steps[index]->position.x, steps[index]->position.y, size.x, size.y};
        bool stop = false;
        // From the last, so that an area entered can leave the list as it goes.
        for (std::size_t i = watched.size(); i-- > 0;) {
            if (RectIntExtensions::Overlaps(watched[i].footprint, rect)) {
                EffectArea* area = watched[i].area;
                watched.erase(watched.begin() + static_cast<std::ptrdiff_t>(i));
                stop = area->OnEnter(creature, steps[index]->position, changes) || stop;
            }
        }
        if (stop || !creature.CanMove(forced)) {
            return index;
        }
    }
    return steps.empty() ? 0 : steps.size() - 1;
}

std::vector<engine::Vector2Int> Squares(const std::vector<const Movement*>& steps, std::size_t count) {
    std::vector<engine::Vector2Int> squares;
    squares.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        squares.push_back(steps[i]->position);
    }
    return squares;
}

} // namespace

void LogManager::MoveChanges(Entity& entity, const Movement& movement, bool forced,
                             std::vector<ChangeData>& changes) {
    // A movement without its way there is a step from where it is.
    const std::vector<const Movement*> steps =
        movement.path.empty() ? std::vector<const Movement*>{&movement} : movement.path.Steps();

    const std::size_t before = changes.size();
    ChangeData move;
    move.Set("type", "move");
    move.Set("entity_id", entity.id);
    changes.push_back(std::move(move));

    auto* creature = dynamic_cast<Character*>(&entity);
    if (!creature) {
        changes[before].Set("path", Squares(steps, steps.size()));
        return;
    }
    const PendingValues pending(*creature);
    const std::size_t stopIndex = Walk(*creature, steps, forced, changes);
    const Movement& stop = *steps[stopIndex];
    changes[before].Set("path", Squares(steps, stopIndex + 1));

    ChangeData modify = creature->ModifyChange();
    modify.Set("position", stop.position);
    if (stop.squeeze != creature->squeezed) {
        modify.Set("squeezed", stop.squeeze);
    }
    if (TurnManager::InInitiative()) {
        modify.Set("moves_used", stop.movesUsed + creature->movesUsed);
        if (stop.dash) {
            if (creature->actionUsed) {
                // Without its action the creature never gets there: nothing of the walk goes out.
                ErrorLogger::Log("action already used!");
                changes.resize(before);
                pending.Restore();
                return;
            }
            modify.Set("action_used", true);
            modify.Set("additional_moves", creature->additionalMoves + creature->Speed());
        }
    }
    changes.push_back(std::move(modify));
    creature->OnMoveEffectChanges(stop.position, creature->mapId, changes);
}

bool LogManager::Move(Entity& entity, const Movement& movement) {
    std::vector<ChangeData> changes;
    MoveChanges(entity, movement, false, changes);
    return !changes.empty() && SendShowingChat(std::move(changes));
}

} // namespace talemoot
