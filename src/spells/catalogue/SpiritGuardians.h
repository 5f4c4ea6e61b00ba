#pragma once

#include "spells/SpellAbility.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {

// Guardian spirits around the caster that harm the creatures it did not exclude; the user
// names the excluded ones after aiming.
class SpiritGuardians : public SpellAbility {
public:
    static constexpr engine::Vector2Int effectSize{6, 6};
    static constexpr std::string_view chooserMessage =
        "Designate which creatures are excluded from the effects of the spell:";

    using SpellAbility::SpellAbility;

    // Keeps the aim and asks which creatures to spare; nothing is sent before the answer.
    void TargetSelected(const TargetSelection* selection) override;
    bool Harmful() const override { return false; }
    // The chooser's answer. The caster is always spared.
    void ExcludedCharactersChosen(std::vector<Character*> excluded);

    // The aim waiting for the chooser's answer. Its entities are held by id, as they may leave
    // the game while the chooser is open.
    std::optional<TargetSelection> targetSelection;
    std::vector<std::string> targetIds;
};

} // namespace talemoot
