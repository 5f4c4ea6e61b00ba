#pragma once

#include <cstdint>

namespace talemoot {

struct Spell;

// The casting of one spell. Each spell's ability is an active or attack ability that also takes
// on this role, so that rules can tell a cast from any other use.
class SpellAbility {
public:
    virtual ~SpellAbility() = default;

    // The spell cast; null only before it is set.
    const Spell* spell = nullptr;
    // The slot level it is cast at; 0 for a cantrip.
    int32_t castLevel = 0;
};

} // namespace talemoot
