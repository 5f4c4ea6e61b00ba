#pragma once

#include "sync/ChangeData.h"

#include <vector>

namespace talemoot {

class Character;

// The records of a creature's death.
namespace DeathResult {

// Kills the creature outright: 0 hit points, dead and prone, then what follows any death. The
// pending values are left as they are.
void KillChanges(const Character& target, std::vector<ChangeData>& changes);
// What follows any death: the creature leaves the initiative order (passing the turn on first
// when it is its own), and a monster joins the game's slain monsters.
void OnDeathChanges(const Character& target, std::vector<ChangeData>& changes);

} // namespace DeathResult
} // namespace talemoot
