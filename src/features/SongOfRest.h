#pragma once

#include "sync/ChangeData.h"

#include <vector>

namespace talemoot {

class Character;

// The bard's Song of Rest: the allies a bard with it heals as they spend hit dice.
namespace SongOfRest {

// At the creature's short rest, after its first hit die. Nothing until the bard's features
// come: no creature has the song yet.
void ApplyAll(Character& character, std::vector<ChangeData>& changes);

} // namespace SongOfRest
} // namespace talemoot
