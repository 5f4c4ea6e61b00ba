#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {

// Dice rolled with their modifiers, minimums, rerolls and kept dice, able to describe
// themselves in one line for the roll details of chat. A roll is an object of its own: whoever
// made it shares it (a part of damage holds its roll), and two rolls are equal only when they
// are the same object. Compared with or added to an integer, a roll counts as its Value.
// Reading a d20 test's value may roll its dice anew, so the reads are not const.
class Roll {
public:
    virtual ~Roll() = default;
    Roll(const Roll&) = delete;
    Roll& operator=(const Roll&) = delete;

    // Rolled at once. A negative count or fewer than one side is a programming error
    // (std::invalid_argument).
    static std::shared_ptr<Roll> Do(int32_t numDice, int32_t numSides, int32_t modifier);
    // Every die shows its number of sides.
    static std::shared_ptr<Roll> Max(int32_t numDice, int32_t numSides, int32_t modifier);

    // Rolls every die again; everything else stays.
    void Reroll();
    void AdditionalModifier(int32_t mod, std::string_view description);
    void SetMinimum(int32_t minimum, std::string_view reason);
    void SetMinimumValue(int32_t minimum, std::string_view reason);
    // Rolls each die of val or less once more (never the new die again) and says which in
    // rerollReason; nothing changes when no die is that low.
    void RerollDiceLessThanOrEqualTo(int32_t val, std::string_view reason);

    int32_t NumSides() const { return numSides; }
    // modifier plus the additional modifiers.
    int32_t TotalModifier() const;
    // The sum of the kept dice, each raised to the per-die minimum.
    virtual int32_t Unmodified();
    // The kept dice plus modifier: 0 when that is below 0, without the additional modifiers or
    // the value minimum; otherwise plus the additional modifiers, raised to the value minimum.
    int32_t Value();

    bool Equals(const Roll& other) const { return this == &other; }
    bool Equals(int32_t value) { return Value() == value; }
    std::size_t GetHashCode();

    // "2d6+3: 4, 5+3 = 12", "1d8 +2 (Rage): 6+2 = 8", "4d6k3: 2, 6, 3, 5 = 14".
    virtual std::string ToString();

    friend bool operator==(const Roll& a, const Roll& b) { return &a == &b; }
    friend bool operator==(Roll& dice, int32_t value) { return dice.Value() == value; }
    friend std::strong_ordering operator<=>(Roll& dice, int32_t value) { return dice.Value() <=> value; }
    // Wrapping around on 32-bit overflow.
    friend int32_t operator+(Roll& dice, int32_t value);
    friend int32_t operator+(int32_t value, Roll& dice) { return dice + value; }
    friend int32_t operator-(Roll& dice, int32_t value);
    friend int32_t operator-(int32_t value, Roll& dice);

    int32_t numDice;
    int32_t modifier;
    // Each with the reason the roll text shows.
    std::vector<std::pair<int32_t, std::string>> additionalModifiers;
    // The die results in the order rolled.
    std::vector<int32_t> roll;
    // Every die shows its maximum.
    bool max = false;
    // Per die; 0 or less is none.
    int32_t minimum = 0;
    // Of the whole value; 0 or less is none.
    int32_t minimumValue = 0;
    std::string minimumReason;
    std::string minimumValueReason;
    // What the last reroll of low dice changed.
    std::optional<std::string> rerollReason;
    // Keep only that many lowest dice; 0 or less is off.
    int32_t keepLowest = 0;
    // Keep only that many highest dice; 0 or less is off, and so is it while keepLowest is on.
    int32_t keepHighest = 0;

protected:
    // Not rolled yet.
    Roll(int32_t dice, int32_t sides, int32_t baseModifier)
        : numDice{dice}
        , modifier{baseModifier}
        , numSides{sides} {}

private:
    int32_t numSides;
};

} // namespace talemoot
