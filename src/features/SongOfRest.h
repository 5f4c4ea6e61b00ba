#pragma once

#include "sync/ChangeData.h"

#include <vector>

namespace talemoot {

class Character;

// The bard's Song of Rest: the allies a bard with it heals as they spend hit dice.
namespace SongOfRest {

// At the creature's short rest, after its first hit die. Not built: a bard gains the song at
// level 2 and short rests call this, but it heals no one and adds no change.
void ApplyAll(Character& character, std::vector<ChangeData>& changes);

} // namespace SongOfRest
} // namespace talemoot
