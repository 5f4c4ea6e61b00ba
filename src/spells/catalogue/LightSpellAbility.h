#pragma once

#include "engine/Color.h"
#include "spells/SpellAbility.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

// Makes an object shine in a colour the user picks; a creature of the other side holding it may
// avoid it. The caster keeps one such light at a time.
class LightSpellAbility final : public SpellAbility {
public:
    struct NamedColor {
        std::string name;
        engine::Color color;
    };
    // The colours offered, in order.
    static const std::vector<NamedColor> colors;

    using SpellAbility::SpellAbility;

    // Keeps the selection and asks for the colour.
    void TargetSelected(const TargetSelection* selection) override;
    // The colour dialog's answer; an index past the colours is Cancel.
    void ColorSelected(int32_t index);

    // The selection's entities by id while the colour dialog is open: an answer after the object
    // or the caster left the game sends nothing.
    std::vector<std::string> targetSelection;
};

} // namespace talemoot
