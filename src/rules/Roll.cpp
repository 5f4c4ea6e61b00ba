/*
 * Rolls dice, adjusts them and computes the total on demand. Do and Max build a roll and fill its
 * dice through Reroll; modifiers, minimums and kept-dice settings are stored beside the dice and
 * applied only when the value is read, so they may be set after rolling. Rerolling low dice is
 * different, as it replaces results in place.
 */
#include "rules/Roll.h"

#include "rules/Dice.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"
#include "util/Rand.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <ranges>
#include <stdexcept>

namespace talemoot {
namespace {

// Signed overflow is undefined in C++, so the sum is taken unsigned and wraps: the largest int
// plus 1 gives the smallest.
int32_t Plus(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// One die: Rand::R(1, sides + 1), whose bound a die of the largest int cannot name.
int32_t Die(int32_t sides) {
    return sides < std::numeric_limits<int32_t>::max() ? Rand::R(1, sides + 1) : Rand::R(0, sides) + 1;
}

} // namespace

std::shared_ptr<Roll> Roll::Do(int32_t numDice, int32_t numSides, int32_t modifier) {
    std::shared_ptr<Roll> made(new Roll(numDice, numSides, modifier));
    made->Reroll();
    return made;
}

std::shared_ptr<Roll> Roll::Max(int32_t numDice, int32_t numSides, int32_t modifier) {
    std::shared_ptr<Roll> made(new Roll(numDice, numSides, modifier));
    // Must be set before Reroll, which reads it to choose between the top face and a random one.
    made->max = true;
    made->Reroll();
    return made;
}

void Roll::Reroll() {
    if (numDice < 0) {
        throw std::invalid_argument("numDice cannot be less than zero");
    }
    if (numSides < 1) {
        throw std::invalid_argument("numSides cannot be less than one");
    }
    // The new dice are built aside after the checks, so a throw leaves the old results in place.
    // Zero dice are allowed and sum to 0.
    std::vector<int32_t> dice(static_cast<std::size_t>(numDice));
    for (int32_t& die : dice) {
        die = max ? numSides : Die(numSides);
    }
    roll = std::move(dice);
}

void Roll::AdditionalModifier(int32_t mod, std::string_view description) {
    additionalModifiers.emplace_back(mod, std::string(description));
}

void Roll::SetMinimum(int32_t newMinimum, std::string_view reason) {
    minimum = newMinimum;
    minimumReason = reason;
}

void Roll::SetMinimumValue(int32_t newMinimum, std::string_view reason) {
    minimumValue = newMinimum;
    minimumValueReason = reason;
}

void Roll::RerollDiceLessThanOrEqualTo(int32_t val, std::string_view reason) {
    std::vector<std::string> rerolled;
    for (int32_t& die : roll) {
        if (die <= val) {
            const int32_t old = die;
            die = Die(numSides);
            rerolled.push_back(NumberText::Format(old) + " => " + NumberText::Format(die));
        }
    }
    if (!rerolled.empty()) {
        // A 1 and a 2 rerolled into 4 and 6 read "1 => 4, 2 => 6 - reason"; a later call that
        // rerolls dice replaces this text.
        rerollReason = ListAndArrayExtensions::Join(rerolled, ", ") + " - " + std::string(reason);
    }
}

int32_t Roll::TotalModifier() const {
    return Plus(modifier, ListAndArrayExtensions::Sum(additionalModifiers,
                                                      [](const auto& pair) { return pair.first; }));
}

int32_t Roll::Unmodified() {
    std::vector<int32_t> kept = ListAndArrayExtensions::Sorted(roll);
    if (keepLowest > 0) {
        // Capped at the dice there are, since resize would otherwise pad with zeros, which the
        // minimum below could raise into extra points.
        kept.resize(std::min(kept.size(), static_cast<std::size_t>(keepLowest)));
    } else if (keepHighest > 0) {
        kept = ListAndArrayExtensions::TakeLast(kept, keepHighest);
    }
    if (minimum > 0) {
        for (int32_t& die : kept) {
            die = std::max(die, minimum);
        }
    }
    return ListAndArrayExtensions::Sum(kept);
}

int32_t Roll::Value() {
    int32_t value = Plus(Unmodified(), modifier);
    // 1d4-5 showing 2 makes -3 and returns 0, even with an additional +6. Past this check the
    // result can still go negative: 3 with an additional -5 gives -2 when no value minimum is set.
    if (value < 0) {
        return 0;
    }
    for (const auto& [mod, reason] : additionalModifiers) {
        value = Plus(value, mod);
    }
    return minimumValue > 0 && minimumValue > value ? minimumValue : value;
}

std::size_t Roll::GetHashCode() {
    return std::hash<int32_t>{}(Value());
}

std::string Roll::ToString() {
    std::string text = max ? "MAX: " : "";
    text += NumberText::Format(numDice) + "d" + NumberText::Format(numSides);
    if (keepLowest > 0) {
        text += "kl" + NumberText::Format(keepLowest);
    } else if (keepHighest > 0) {
        text += "k" + NumberText::Format(keepHighest);
    }
    if (minimum > 0) {
        text += " (min " + NumberText::Format(minimum) + ": " + minimumReason + ")";
    }
    if (minimumValue > 0) {
        text += " (min value " + NumberText::Format(minimumValue) + ": " + minimumValueReason + ")";
    }
    text += Dice::ModifierString(modifier, false);
    for (const auto& [mod, reason] : additionalModifiers) {
        text += " " + Dice::ModifierString(mod, true) + " (" + reason + ")";
    }
    if (rerollReason) {
        text += " (Rerolled: " + *rerollReason + ")";
    }
    // Lists the dice as stored, including dropped ones and those below the minimum, so they need
    // not add up to the value: 7 and 15 with keepHighest 1 end in "7, 15 = 15".
    text += ": " + ListAndArrayExtensions::Join(roll, ", ");
    text += Dice::ModifierString(TotalModifier(), false);
    return text + " = " + NumberText::Format(Value());
}

int32_t operator+(Roll& roll, int32_t value) {
    return Plus(roll.Value(), value);
}

int32_t operator-(Roll& roll, int32_t value) {
    // Negated as unsigned because the smallest int has no positive counterpart.
    return Plus(roll.Value(), static_cast<int32_t>(0u - static_cast<uint32_t>(value)));
}

int32_t operator-(int32_t value, Roll& roll) {
    return Plus(value, static_cast<int32_t>(0u - static_cast<uint32_t>(roll.Value())));
}

} // namespace talemoot
