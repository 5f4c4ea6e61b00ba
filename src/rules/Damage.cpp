/*
 * Holds rolled damage as typed parts, each pairing a shared roll with the amount it deals.
 * Operations on a part change its roll and then take the amount again, while reductions such as
 * Half make new parts over the same roll. Copying a Damage copies pointers to its parts, so a
 * modifier added through one copy shows in the other.
 */
#include "rules/Damage.h"

#include "sync/ErrorLogger.h"
#include "util/ClampedInt.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <stdexcept>

namespace talemoot {

DamagePart::DamagePart(std::shared_ptr<Roll> rolled, DamageType damageType)
    : roll{std::move(rolled)}
    , type{damageType} {
    if (roll == nullptr) {
        throw std::invalid_argument("a part of damage needs a roll");
    }
    TakeAmount();
}

DamagePart::DamagePart(int32_t numDice, int32_t numSides, DamageType damageType)
    : DamagePart(Roll::Do(numDice, numSides, 0), damageType) {}

void DamagePart::TakeAmount() {
    // A roll of 1 with a modifier of -3 is worth -2, which would take damage away from the other
    // parts in Sum.
    amount = std::max(roll->Value(), 0);
}

void DamagePart::AdditionalModifier(int32_t mod, std::string_view desc) {
    roll->AdditionalModifier(mod, desc);
    TakeAmount();
}

void DamagePart::RerollDiceLessThanOrEqualTo(int32_t val, std::string_view desc) {
    roll->RerollDiceLessThanOrEqualTo(val, desc);
    TakeAmount();
}

std::shared_ptr<DamagePart> DamagePart::TrueDamagePart(float multiplier, std::string_view newReason) const {
    // The copy shares the roll with this part, so its roll text still shows the dice that were
    // thrown.
    auto part = std::make_shared<DamagePart>(*this);
    // Works from the present amount and not the roll, so reductions add up and each rounds down: 7
    // halved for a save is 3, and resistance then makes it 1, with the reason "saved resistance".
    part->amount = ClampedInt(std::floor(static_cast<float>(amount) * multiplier));
    part->reason = reason ? *reason + " " + std::string(newReason) : std::string(newReason);
    return part;
}

std::string DamagePart::ToString() const {
    return NumberText::Format(amount) + " " + EnumName(type);
}

std::string DamagePart::RollString() const {
    std::string text = EnumName(type) + ": " + roll->ToString();
    // The two differ after a reduction, for a roll below 0, or when the roll was changed from
    // elsewhere.
    if (amount != roll->Value()) {
        text += " -> " + NumberText::Format(amount);
    }
    if (reason) {
        text += " " + *reason;
    }
    return text;
}

Damage::Damage(std::shared_ptr<Roll> roll, DamageType damageType) {
    push_back(std::make_shared<Part>(std::move(roll), damageType));
}

Damage::Damage(int32_t numDice, int32_t numSides, DamageType damageType)
    : Damage(Roll::Do(numDice, numSides, 0), damageType) {}

Damage::Damage(int32_t numDice, int32_t numSides, int32_t modifier, DamageType damageType)
    : Damage(Roll::Do(numDice, numSides, modifier), damageType) {}

int32_t Damage::Sum() const {
    return ListAndArrayExtensions::Sum(*this,
                                       [](const std::shared_ptr<Part>& part) { return part->Amount(); });
}

bool Damage::HasType(DamageType type) const {
    return std::ranges::any_of(*this,
                               [type](const std::shared_ptr<Part>& part) { return part->Type() == type; });
}

DamageType Damage::PrimaryType() const {
    if (empty()) {
        throw std::out_of_range("damage without parts has no primary type");
    }
    return front()->Type();
}

void Damage::AdditionalModifier(int32_t mod, std::string_view desc) {
    if (empty()) {
        ErrorLogger::Log("couldn't add modifier - no damage");
        return;
    }
    front()->AdditionalModifier(mod, desc);
}

Damage Damage::Half(std::string_view reason) const {
    Damage half;
    for (const std::shared_ptr<Part>& part : *this) {
        // Rounding is per part: 5 Fire and 5 Cold become 2 and 2, so 4 in all, where half of the
        // total would be 5.
        half.push_back(part->TrueDamagePart(0.5f, reason));
    }
    return half;
}

std::string Damage::ToString() const {
    std::vector<std::string> groups;
    for (const auto& [type, parts] : ListAndArrayExtensions::GroupByDict(
             *this, [](const std::shared_ptr<Part>& part) { return part->Type(); })) {
        groups.push_back(NumberText::Format(ListAndArrayExtensions::Sum(
                             parts, [](const std::shared_ptr<Part>& part) { return part->Amount(); })) +
                         " " + EnumName(type));
    }
    return ListAndArrayExtensions::Join(groups, ", ");
}

std::string Damage::RollString() const {
    return ListAndArrayExtensions::Join(
        std::views::transform(*this, [](const std::shared_ptr<Part>& part) { return part->RollString(); }),
        "\n");
}

} // namespace talemoot
