/*
 * Finds the squares a mover can reach, and picks from them the one farthest from whatever it is
 * forced, flees or is pushed away from. PossibleMovements spreads from the mover's square with a
 * SearchTable and a queue, asking GetObstruction about neighbouring squares, which goes through
 * the footprint with GetObstructionSingle. ForcedMovement and AutoMove run that search and rank
 * its records by distance, while Push ranks the squares of a simpler spread that ignores movement
 * cost. These searches share the entity field: ForcedMovement, AutoMove and PossiblePushLocations
 * set it, and it keeps that mover afterwards.
 */
#include "play/MovementManager.h"

#include "board/LightingManager.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "features/BarbarianAbilities.h"
#include "play/ConditionEffects.h"
#include "play/CreatureEffects.h"
#include "play/MovementSquare.h"
#include "play/TurnManager.h"
#include "rules/Character.h"
#include "util/Units.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>

namespace talemoot {
namespace {

float DistanceBetween(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The search's table: each square reached, in the order first reached, with its best record so far,
// or none for the start and for squares found impassable.
class SearchTable {
public:
    // An empty record makes the search skip the square as a neighbour and leave it out of the
    // result.
    struct Entry {
        engine::Vector2Int square;
        std::optional<Movement> record;
        // Which of the square's records is the one waiting in the queue.
        uint32_t generation = 0;
    };

    // The square's entry, or null when it was never reached.
    Entry* Find(engine::Vector2Int square) {
        // The pointer leads into entries and lasts until the next Add, which may move the vector's
        // storage.
        const auto found = index.find(square);
        return found == index.end() ? nullptr : &entries[found->second];
    }
    // The square must not be in the table yet: emplace would keep the old index while a second
    // entry was still appended. The size is read before push_back, so it is the new entry's index.
    std::size_t Add(engine::Vector2Int square, std::optional<Movement> record) {
        index.emplace(square, entries.size());
        entries.push_back({square, std::move(record), 0});
        return entries.size() - 1;
    }
    // Works by pointer distance, so the entry must be one that lives in entries, not a copy.
    std::size_t IndexOf(const Entry& entry) const {
        return static_cast<std::size_t>(&entry - entries.data());
    }
    Entry& At(std::size_t i) { return entries[i]; }
    std::vector<Entry>& Entries() { return entries; }

private:
    std::vector<Entry> entries;
    std::unordered_map<engine::Vector2Int, std::size_t, ModelManager::SquareHash> index;
};

// What the creature fears and must not come nearer to; none when it fears nothing or its rage
// lets it ignore fear.
std::vector<const Entity*> FearSources(const Character& creature) {
    std::vector<const Entity*> sources;
    for (const auto& effect : creature.effects) {
        const auto* fear = dynamic_cast<const Frightened*>(effect.get());
        // Effects of other kinds, and a fear without a source, add nothing.
        if (const Entity* source = fear ? fear->AfraidOf() : nullptr) {
            sources.push_back(source);
        }
    }
    // The rage's ability is looked up among all the creature's abilities: only for a creature
    // that fears something.
    if (!sources.empty() && creature.HasEffect<RageEffect>() &&
        creature.HasAbility(BarbarianAbilities::mindlessRage)) {
        sources.clear();
    }
    return sources;
}

// The comparison is with where the creature stands now, not with the step before, and a square
// must be strictly nearer to be refused. With a source 5 away, a square 4 away is refused and one
// exactly 5 away is allowed. With several sources, coming nearer to one of them is enough.
bool NearerToFear(const Character& creature, const std::vector<const Entity*>& sources,
                  engine::Vector2Int space) {
    if (sources.empty()) {
        return false;
    }
    const engine::Vector2 now = creature.Center();
    const engine::Vector2 there = Units::CenterOf(space, creature.ActualSize());
    return std::ranges::any_of(sources, [&](const Entity* source) {
        const engine::Vector2 centre = source->Center();
        return DistanceBetween(now, centre) > DistanceBetween(there, centre);
    });
}

} // namespace

// With 2 squares left and a dash of 6 the budget is 8, and squares costing 3 to 8 are marked as
// needing the dash. Without a mover the dash is 0 and the overload returns an empty list.
std::vector<Movement> MovementManager::PossibleMovements(int32_t movesLeft, bool checkVision,
                                                         bool ignoreDifficultAndProne) {
    const Entity* mover = entity.Get();
    const int32_t dash = mover ? DashBudget(*mover) : 0;
    return PossibleMovements(movesLeft, movesLeft + dash, checkVision, ignoreDifficultAndProne);
}

// A used action rules out the dash in initiative; outside it actionUsed is ignored.
int32_t MovementManager::DashBudget(const Entity& mover) {
    const auto* creature = dynamic_cast<const Character*>(&mover);
    if (!creature || (TurnManager::InInitiative() && creature->actionUsed)) {
        return 0;
    }
    return creature->Speed();
}

std::vector<Movement> MovementManager::PossibleMovements(int32_t movesLeft, int32_t budget, bool checkVision,
                                                         bool ignoreDifficultAndProne) {
    ClearSquares();
    Entity* mover = entity.Get();
    if (!mover) {
        return {};
    }
    const auto* creature = dynamic_cast<const Character*>(mover);
    const bool prone = creature && creature->Has({Condition::prone});
    // Read once: neither changes during the search.
    const std::vector<const Entity*> fears = creature ? FearSources(*creature) : std::vector<const Entity*>{};
    const engine::Vector2Int size = mover->OriginalSize();

    Movement start;
    start.position = mover->PositionInt();
    // The way begins with the start square itself, so a way of three moves holds four steps.
    start.path = MovementPath().Then(start);

    SearchTable table;
    // Holds an index and not a pointer, because adding entries can move them in memory while an
    // item waits.
    struct Waiting {
        std::size_t entry;
        uint32_t generation;
    };
    std::deque<Waiting> queue;
    // The empty record closes the start square: no neighbour leads back into it, and it is left
    // out of the result.
    const std::size_t startEntry = table.Add(start.position, std::nullopt);
    // The start square is never offered; its record only waits in the queue.
    const Movement startRecord = start;
    bool startTaken = false;
    queue.push_back({startEntry, 0});

    while (!queue.empty()) {
        const Waiting waiting = queue.front();
        queue.pop_front();
        const Movement* from = nullptr;
        if (!startTaken && waiting.entry == startEntry) {
            startTaken = true;
            from = &startRecord;
        } else {
            SearchTable::Entry& entry = table.At(waiting.entry);
            // A cheaper way raises the square's generation and queues it again, so the older item
            // no longer matches and is dropped. A square reached for 4 and then for 3 before its
            // turn has items 0 and 1 waiting, and item 1 is the one expanded.
            if (entry.generation != waiting.generation || !entry.record) {
                continue;
            }
            from = &*entry.record;
        }
        if (from->movesUsed >= budget) {
            continue;
        }
        // Copied: a record replaced below must not be the one being expanded.
        const Movement current = *from;
        for (const engine::Vector2Int direction : Units::directions) {
            const engine::Vector2Int square = current.position + direction;
            // Add can move the entries, but in this pass it is called only where entry is null, so
            // a found entry stays valid to the end of the pass.
            SearchTable::Entry* entry = table.Find(square);
            if (entry && !entry->record) {
                continue;
            }
            const Obstruction obstruction = GetObstruction(*mover, square, size, false, checkVision);
            int32_t cost = 1;
            if (!ignoreDifficultAndProne) {
                // A prone creature entering a square with difficultTerrain 1 pays 1 + 1 + 1 = 3.
                // With ignoreDifficultAndProne a step costs 1, even a squeezed one.
                cost += (prone ? 1 : 0) + obstruction.difficultTerrain;
            }
            if (obstruction.blocked || (creature && NearerToFear(*creature, fears, square))) {
                // The refusal is remembered, so later neighbours skip the square without working
                // out its obstruction again. This relies on blocking depending on the square and
                // not on the way to it.
                if (!entry) {
                    table.Add(square, std::nullopt);
                }
                continue;
            }
            const int32_t total = current.movesUsed + cost;
            // A square too dear from here is not put in the table, since a cheaper way to it may
            // still turn up.
            if (total > budget) {
                continue;
            }
            // The queue is first in, first out, not ordered by cost, so a square may first be
            // reached through rough ground for 4 and later by a longer way for 3. The cheaper
            // record then replaces the first; at equal cost the earlier way stays.
            if (entry && entry->record->movesUsed <= total) {
                continue;
            }
            Movement step;
            step.position = square;
            step.movesUsed = total;
            step.dash = total > movesLeft;
            step.squeeze = obstruction.squeeze;
            step.difficult = cost > 1;
            step.canStop = obstruction.canStop;
            Movement record = current.Then(step);
            std::size_t index = 0;
            if (entry) {
                entry->record = std::move(record);
                ++entry->generation;
                index = table.IndexOf(*entry);
            } else {
                index = table.Add(square, std::move(record));
            }
            queue.push_back({index, table.At(index).generation});
        }
    }

    std::vector<Movement> result;
    // Squares the mover can cross but not stop on were expanded like the others and remain as
    // steps in longer ways; here they are dropped as destinations. The order of the table is kept,
    // and ForcedMovement and AutoMove settle ties by it.
    for (SearchTable::Entry& entry : table.Entries()) {
        if (entry.record && entry.record->canStop) {
            result.push_back(std::move(*entry.record));
        }
    }
    return result;
}

Obstruction MovementManager::GetObstruction(const Entity& mover, engine::Vector2Int space,
                                            engine::Vector2Int size, bool squeezing, bool checkVision) const {
    if (size.x == 1 && size.y == 1) {
        return GetObstructionSingle(mover, space, squeezing, checkVision);
    }
    Obstruction result = Obstruction::Open();
    // The footprint grows from space towards higher x and y: 2 by 2 at (3, 5) covers x 3 to 4 and
    // y 5 to 6.
    for (int32_t y = space.y; y < space.y + size.y; ++y) {
        for (int32_t x = space.x; x < space.x + size.x; ++x) {
            const engine::Vector2Int square{x, y};
            const Obstruction here = GetObstructionSingle(mover, square, squeezing, checkVision);
            if (here.blocked) {
                const auto* creature = dynamic_cast<const Character*>(&mover);
                // When a square other than the anchor is blocked, a smaller footprint from the
                // same anchor may still fit, so a creature gets one more try with its squeeze
                // size. A blocked anchor would block that footprint too and is refused at once.
                // Passing true for squeezing keeps the second call from trying again.
                if (!squeezing && square != space && creature) {
                    return GetObstruction(mover, space, creature->SqueezeSize(), true, checkVision);
                }
                return here;
            }
            // The worst square sets the extra cost, not the sum: squares with 0, 1, 1 and 0 give
            // 1. A single square where stopping is forbidden forbids it for the whole footprint.
            result.difficultTerrain = std::max(result.difficultTerrain, here.difficultTerrain);
            result.canStop = result.canStop && here.canStop;
        }
    }
    result.squeeze = squeezing;
    return result;
}

Obstruction MovementManager::GetObstructionSingle(const Entity& mover, engine::Vector2Int space,
                                                  bool squeezing, bool checkVision) const {
    // Without a LightingManager the vision check is passed over, whereas a missing ModelManager
    // blocks the square.
    if (checkVision && LightingManager::instance && !LightingManager::instance->Visible(space)) {
        return Obstruction::Blocked();
    }
    if (!ModelManager::instance) {
        return Obstruction::Blocked();
    }
    const ModelManager::Occupants& things = ModelManager::instance->GetMapSquare(space);
    // A square needs at least one map piece that is not of the obstruct type to count as floor, so
    // a square with nothing on it is blocked.
    const bool floored = std::ranges::any_of(things, [](const GenericEntity* thing) {
        return dynamic_cast<const MapPiece*>(thing) && thing->obstructionType != ObstructionType::obstruct;
    });
    if (!floored) {
        return Obstruction::Blocked();
    }
    Obstruction result = Obstruction::Open();
    for (const GenericEntity* thing : things) {
        // A mover larger than one square can step partly onto squares it already occupies, and
        // must not get in its own way.
        if (thing == &mover) {
            continue;
        }
        const Obstruction answer = thing->DoesObstruct(mover);
        if (answer.blocked) {
            return Obstruction::Blocked();
        }
        result.difficultTerrain = std::max(result.difficultTerrain, answer.difficultTerrain);
        result.canStop = result.canStop && answer.canStop;
    }
    // Added to each square before GetObstruction takes the maximum, so a large footprint pays it
    // once. Terrain 1 becomes 2, and the step costs 3 for a mover that is not prone.
    if (squeezing) {
        result.squeeze = true;
        result.difficultTerrain += 1;
    }
    return result;
}

// Gathers the fear sources on each call, where the search gathers them once. A mover that is not a
// creature is never held back.
bool MovementManager::SpaceBlockedByFrightened(const Entity& mover, engine::Vector2Int space) {
    const auto* creature = dynamic_cast<const Character*>(&mover);
    return creature && NearerToFear(*creature, FearSources(*creature), space);
}

std::optional<Movement> MovementManager::ForcedMovement(Character& character, const GenericEntity& awayFrom,
                                                        int32_t distance, bool ignoreDifficultAndProne) {
    entity = engine::ObjectHandle<Entity>(&character);
    const engine::Vector2 from = awayFrom.Center();
    const engine::Vector2Int size = character.ActualSize();
    std::optional<Movement> best;
    float bestDistance = 0;
    for (Movement& movement : PossibleMovements(distance, false, ignoreDifficultAndProne)) {
        // The search includes a dash where one is allowed: with distance 3 and a dash of 6 it
        // returns squares costing up to 9, and those above 3 are dropped here. Squares that need
        // squeezing are dropped as well.
        if (movement.movesUsed > distance || movement.squeeze) {
            continue;
        }
        const float away = DistanceBetween(Units::CenterOf(movement.position, size), from);
        // The first candidate is taken at whatever distance; after that a tie keeps the square
        // reached earlier.
        if (!best || away > bestDistance) {
            best = std::move(movement);
            bestDistance = away;
        }
    }
    return best;
}

std::optional<Movement> MovementManager::AutoMove(Character& character, const Entity& awayFrom) {
    entity = engine::ObjectHandle<Entity>(&character);
    // A whole turn's movement and a dash, as the turn that starts beside the flight gives it, read
    // without touching the creature's fields.
    const int32_t movesLeft = std::max(character.Speed() + character.additionalMoves, 0);
    // A speed of 6 with additionalMoves of -2 gives movesLeft 4 and a budget of 10. The floor of 0
    // on movesLeft keeps a large penalty from eating into the dash.
    const int32_t budget = movesLeft + character.Speed();
    std::optional<Movement> best;
    int32_t bestDistance = 0;
    // Unlike in ForcedMovement, squares that need squeezing or the dash stay in the running.
    for (Movement& movement : PossibleMovements(movesLeft, budget, false, false)) {
        const int32_t distance = awayFrom.Distance(movement.position);
        if (!best || distance > bestDistance) {
            best = std::move(movement);
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<engine::Vector2Int> MovementManager::PossiblePushLocations(Entity& pushed, int32_t distance) {
    ClearSquares();
    entity = engine::ObjectHandle<Entity>(&pushed);
    const engine::Vector2Int start = pushed.PositionInt();
    const engine::Vector2Int size = pushed.ActualSize();
    std::unordered_map<engine::Vector2Int, bool, ModelManager::SquareHash> visited{{start, true}};
    std::deque<engine::Vector2Int> queue{start};
    std::vector<engine::Vector2Int> destinations;
    while (!queue.empty()) {
        const engine::Vector2Int square = queue.front();
        queue.pop_front();
        // The limit is how far a square lies from the start, not how many steps led to it, so
        // going round an obstacle uses up nothing.
        if (Units::Distance(start, square) >= distance) {
            continue;
        }
        for (const engine::Vector2Int direction : Units::directions) {
            const engine::Vector2Int next = square + direction;
            // Marked before the obstruction is known, so a blocked square is asked about just once
            // too.
            if (!visited.emplace(next, true).second) {
                continue;
            }
            // Passing true for squeezing keeps GetObstruction from retrying with the squeeze size.
            // The squeeze flag and extra terrain cost that come back are not read here.
            const Obstruction obstruction = GetObstruction(pushed, next, size, true, false);
            if (obstruction.blocked) {
                continue;
            }
            queue.push_back(next);
            // A square where stopping is forbidden still carries the push onward.
            if (obstruction.canStop) {
                destinations.push_back(next);
            }
        }
    }
    return destinations;
}

// The square the entity stands on is never among the candidates, so the result is either another
// square or none. A tie keeps the square found earlier.
std::optional<engine::Vector2Int> MovementManager::Push(Entity& pushed, const GenericEntity& awayFrom,
                                                        int32_t distance) {
    const engine::Vector2 from = awayFrom.Center();
    const engine::Vector2Int size = pushed.ActualSize();
    std::optional<engine::Vector2Int> best;
    float bestDistance = 0;
    for (const engine::Vector2Int square : PossiblePushLocations(pushed, distance)) {
        const float away = DistanceBetween(Units::CenterOf(square, size), from);
        if (!best || away > bestDistance) {
            best = square;
            bestDistance = away;
        }
    }
    return best;
}

} // namespace talemoot
