#pragma once

#include "engine/Vector.h"
#include "play/Ability.h"
#include "play/Targeting.h"
#include "rules/AbilityType.h"
#include "rules/DamageType.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace talemoot {

class Regex;
struct MonsterAbility;

// A stat block's breath weapon: every creature but the user in a cone or line saves against it
// for half damage, and used in initiative it must recharge.
class ElementalBreath final : public ActiveAbility {
public:
    using ActiveAbility::ActiveAbility;

    // The breath of an entry whose name and text read as one; none otherwise, also when a number
    // is beyond what the rules use or a save or damage word names nothing.
    static std::shared_ptr<ElementalBreath> Matches(const MonsterAbility& data, Character& character);
    static const Regex& descRegex();
    static const Regex& nameRegex();

    std::string Name() const override { return name; }
    std::optional<std::string> ShortDescription() const override { return description; }
    std::optional<std::string> LongDescription() const override;
    int32_t SortOrder() const override { return 10; }
    std::optional<std::string> ReasonCantUse() const override;
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override { return targeting; }
    // Without a point it reports and sends nothing.
    void TargetSelected(const TargetSelection* selection) override;

    // Degrees about the vertical axis from the centre toward the point, as a creature turns; 0
    // when the point is the centre.
    static float Heading(engine::Vector2 from, engine::Vector2 to);

    std::string name;
    std::string description;
    TargetOptions::AreaType areaType = TargetOptions::AreaType::cone;
    // Feet: the length, and a line's width (0 for a cone).
    int32_t areaSize = 0;
    int32_t areaSizeSecondary = 0;
    int32_t dc = 0;
    int32_t damageDiceCount = 0;
    int32_t damageDiceSize = 0;
    int32_t rechargeOn = 6;
    AbilityType saveType = AbilityType::Dexterity;
    DamageType damageType = DamageType::Fire;

    TargetOptions targeting;
};

} // namespace talemoot
