#pragma once

#include "spells/SpellAbility.h"

#include <optional>
#include <string>

namespace talemoot {

// A spell whose cast only reports its text.
class TextSpellAbility : public SpellAbility {
public:
    using SpellAbility::SpellAbility;

    std::optional<std::string> ShortDescription() const override { return shortDescription; }
    void TargetSelected(const TargetSelection* selection) override;

    std::string text;
    std::string shortDescription;
};

} // namespace talemoot
