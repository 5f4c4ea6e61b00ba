#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace talemoot::Dice {

// (numSides + 1) * numDice / 2. A negative count or fewer than one side is a programming
// error (std::invalid_argument).
float AverageRoll(int32_t numDice, int32_t numSides);
// "+2", "-3"; 0 is "+0" when alwaysShow, else "".
std::string ModifierString(int32_t modifier, bool alwaysShow);
// One die size per hit die, grouped by size in first-seen order ("2d10 3d8"); "None" for none.
std::string HitDiceString(std::span<const int32_t> hitDice);

} // namespace talemoot::Dice
