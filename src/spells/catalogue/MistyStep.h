#pragma once

#include "engine/Vector.h"
#include "spells/SpellAbility.h"

#include <optional>
#include <string>

namespace talemoot {

// Teleports the caster to a free square it picks.
class MistyStep final : public SpellAbility {
public:
    using SpellAbility::SpellAbility;

    std::optional<std::string> ShortDescription() const override;
    // A square that is not free, or none, is refused and the aim starts again.
    void TargetSelected(const TargetSelection* selection) override;
    bool Harmful() const override { return false; }
    // While a step is being built, the caster's record also moves it there.
    ChangeData CharacterChange() const override;

private:
    std::optional<engine::Vector2Int> destination;
};

} // namespace talemoot
