#pragma once

#include "engine/Routine.h"
#include "rules/AbilityType.h"
#include "rules/DamageType.h"
#include "rules/SaveableBehaviour.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace engine {
class Animator;
}
class Character;

// A trap on a door, a chest or a patch of floor: its charges, its damage and the saving throw
// that avoids it, kept in its entity's record. It springs through FireTrap; the GM arms,
// disarms, hides and reveals it.
class Trap : public SaveableBehaviour {
public:
    explicit Trap(std::string objectName = "Trap")
        : SaveableBehaviour(std::move(objectName)) {}

    // Values outside their ranges are ignored; the other keys still apply.
    void Save(ChangeData& record) override;
    void UpdateProperties(const ChangeData& data) override;

    // The players know of it, or the user is the GM.
    bool Visible() const;
    // Its marking shows: charges left and Visible.
    bool DisplayVisible() const { return charges > 0 && Visible(); }
    // A continuous trap's animation holds its triggered state.
    void UpdateVisibility();

    // Springs it on the targets: a charge spent, the reveal, its animation and each target's save
    // against its damage, appended to the changes, which the caller sends. Nothing without charges.
    void FireTrap(const std::vector<Character*>& targets, std::vector<ChangeData>& changes);
    // The animation on this device alone, nothing sent.
    void Preview();

    // The GM's commands, each sent as one record of the trap's entity.
    void Arm();
    void Disarm();
    void Hide();
    void Reveal();

    bool revealed = false;
    bool halfDamageOnSave = false;
    bool triggered = false;
    // Its animation is a lasting state rather than a one-shot trigger.
    bool continuous = false;
    int32_t damageDiceCount = 1;
    int32_t damageDiceSize = 6;
    int32_t charges = 1;
    int32_t saveDc = 10;
    DamageType damageType = DamageType::Piercing;
    AbilityType saveType = AbilityType::Dexterity;
    // With a "trigger" trigger and a "triggered" flag; none when the trap has no animation.
    engine::Animator* trapAnimator = nullptr;

    // The numbers a record may set, each within its range.
    struct Limit {
        std::string_view key;
        int32_t Trap::*field;
        int32_t min;
        int32_t max;
    };
    static const std::array<Limit, 4> limits;

    static constexpr double previewSeconds = 10;
    // How long the lasting effect of a trap's last charge plays on replay.
    static constexpr float lastChargeSeconds = 10;

private:
    // A "modify" record of the entity; reported when there is none.
    std::optional<ChangeData> CommandChange();
    void SendCharges(int32_t count);
    // A GM's command ends a continuous trap's lasting state.
    void EndTriggered(ChangeData& change) const;
    void Send(ChangeData change);
    engine::Routine EndPreview();
};

} // namespace talemoot
