#pragma once

#include "engine/Vector.h"
#include "sync/ChangeData.h"

#include <cstddef>
#include <string>
#include <vector>

namespace talemoot {

class Character;
class SpellAbility;

// What the spells that leave an area on the board share.
namespace AreaSpell {

// A place record of the model on the shown map, appended; the keys the area needs follow it.
// The index stays valid while records are appended, unlike a reference.
std::size_t Place(const std::string& model, std::vector<ChangeData>& changes);
std::string PlacedId(const std::vector<ChangeData>& changes, std::size_t place);
// The caster's concentration on the spell, holding the placed entities.
void Concentrate(const SpellAbility& spell, const std::vector<std::string>& heldIds,
                 std::vector<ChangeData>& changes);
// The lower-left square of a footprint of that size centred on the square.
engine::Vector2Int CentredOnSquare(engine::Vector2Int square, engine::Vector2Int size);
// The caster turns to the square and punches.
void Gesture(Character& caster, engine::Vector2Int square, std::vector<ChangeData>& changes);

} // namespace AreaSpell
} // namespace talemoot
