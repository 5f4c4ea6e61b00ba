#pragma once

#include "rules/Damage.h"

namespace talemoot {

// Damage that has already passed a target's immunities, resistances and vulnerabilities.
class TrueDamage : public Damage {
public:
    TrueDamage() = default;
    // The same part objects, in order; the flag is not taken over.
    explicit TrueDamage(const Damage& damage)
        : Damage() {
        assign(damage.begin(), damage.end());
    }
};

} // namespace talemoot
