#pragma once

#include "engine/Component.h"

namespace talemoot {

class Spell;

// A spell's preparation as a row shows it; it has no behaviour of its own.
class SpellStatus : public engine::ComponentOf<SpellStatus> {
public:
    std::string_view TypeName() const override { return "SpellStatus"; }

    const Spell* spell = nullptr;
    bool prepared = false;
    bool pendingPreparation = false;
};

} // namespace talemoot
