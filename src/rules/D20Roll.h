#pragma once

#include "rules/Roll.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {

// A d20 test. With more advantage reasons than disadvantage reasons it keeps the higher of two
// dice, with fewer the lower, otherwise it rolls one die. The dice settle on every read: when
// the number of dice changes, all of them are rolled anew.
class D20Roll final : public Roll {
public:
    // One d20 plus the modifier, rolled at once.
    static std::shared_ptr<D20Roll> Do(int32_t modifier);

    bool Advantage() const { return advantages.size() > disadvantages.size(); }
    bool Disadvantage() const { return disadvantages.size() > advantages.size(); }
    // The kept die (after any per-die minimum) is 1, whatever the modifiers.
    bool CriticalFail() { return Unmodified() == 1; }
    // The kept die is critOn or more.
    bool Critical(int32_t critOn) { return Unmodified() >= critOn; }

    int32_t Unmodified() override;
    // The roll text of the dice the value uses, then "\n + " and each advantage reason, then
    // "\n - " and each disadvantage reason.
    std::string ToString() override;

    // Callers append to these.
    std::vector<std::string> disadvantages;
    std::vector<std::string> advantages;

private:
    explicit D20Roll(int32_t baseModifier)
        : Roll(1, 20, baseModifier) {}
    void SettleDice();
};

} // namespace talemoot
