#pragma once

#include "rules/DamageType.h"
#include "rules/Roll.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// One typed amount of damage from a roll it shares with whoever made it. Its amount is the
// roll's value, never below 0, taken when the part is made and whenever its own operations
// change the roll; a change made to the roll from elsewhere shows only after that.
class DamagePart {
public:
    DamagePart(std::shared_ptr<Roll> rolled, DamageType damageType);
    // A fresh roll without a modifier.
    DamagePart(int32_t numDice, int32_t numSides, DamageType damageType);

    int32_t Amount() const { return amount; }
    DamageType Type() const { return type; }

    void AdditionalModifier(int32_t mod, std::string_view desc);
    void RerollDiceLessThanOrEqualTo(int32_t val, std::string_view desc);
    // A part of the same roll and type whose amount is this amount times the multiplier, rounded
    // down (in single precision), keeping it until its roll changes; the reason is added to
    // this part's reason ("resistance saved").
    std::shared_ptr<DamagePart> TrueDamagePart(float multiplier, std::string_view newReason) const;

    // "4 Fire"
    std::string ToString() const;
    // "Fire: 2d6: 3, 4 = 7", then " -> " and the amount when it differs from the roll's value,
    // then " " and the reason.
    std::string RollString() const;

    std::shared_ptr<Roll> roll;
    // Why the amount differs from the roll.
    std::optional<std::string> reason;

private:
    void TakeAmount();

    int32_t amount = 0;
    DamageType type;
};

// Typed damage: a list of parts, shared with the damage they were taken from.
class Damage : public std::vector<std::shared_ptr<DamagePart>> {
public:
    using Part = DamagePart;

    Damage() = default;
    // One part.
    Damage(std::shared_ptr<Roll> roll, DamageType damageType);
    Damage(int32_t numDice, int32_t numSides, DamageType damageType);
    Damage(int32_t numDice, int32_t numSides, int32_t modifier, DamageType damageType);

    // The parts' amounts added up.
    int32_t Sum() const;
    bool HasType(DamageType type) const;
    // The first part's type; damage without parts has none (std::out_of_range).
    DamageType PrimaryType() const;
    // Adds to the first part's roll; without parts it reports "couldn't add modifier - no
    // damage" and changes nothing.
    void AdditionalModifier(int32_t mod, std::string_view desc);
    // Each part halved, rounded down, for the reason ("saved", "evasion", "miss").
    Damage Half(std::string_view reason) const;

    // The parts' amounts by type, types in first-seen order: "7 Fire, 3 Cold".
    std::string ToString() const;
    // Each part's roll string, one a line.
    std::string RollString() const;

    // The target's immunities and resistances do not apply; vulnerabilities still do.
    bool ignoreResistanceImmunity = false;
};

} // namespace talemoot
