/*
 * Computes the average of a dice roll and formats modifiers and hit dice as text.
 */
#include "rules/Dice.h"

#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"

#include <stdexcept>
#include <vector>

namespace talemoot::Dice {

// For 2d6 this is (6 + 1) * 2 * 0.5 = 7; zero dice are allowed and average 0.
float AverageRoll(int32_t numDice, int32_t numSides) {
    if (numDice < 0) {
        throw std::invalid_argument("numDice cannot be less than zero");
    }
    if (numSides < 1) {
        throw std::invalid_argument("numSides cannot be less than one");
    }
    // The product in 64 bits: the largest counts are beyond the int range.
    return static_cast<float>((int64_t{numSides} + 1) * numDice) * 0.5f;
}

std::string ModifierString(int32_t modifier, bool alwaysShow) {
    if (modifier > 0) {
        return "+" + NumberText::Format(modifier);
    }
    // The number brings its own minus sign, so only positive values need a sign put before them.
    if (modifier < 0) {
        return NumberText::Format(modifier);
    }
    return alwaysShow ? "+0" : "";
}

std::string HitDiceString(std::span<const int32_t> hitDice) {
    if (hitDice.empty()) {
        return "None";
    }
    std::vector<std::string> groups;
    // Each group's key is the die size and its length the count: 8, 10, 8 gives "2d8 1d10".
    for (const auto& [size, dice] :
         ListAndArrayExtensions::GroupByDict(hitDice, [](int32_t die) { return die; })) {
        groups.push_back(NumberText::Format(static_cast<int32_t>(dice.size())) + "d" +
                         NumberText::Format(size));
    }
    return ListAndArrayExtensions::Join(groups, " ");
}

} // namespace talemoot::Dice
