/*
 * Runs a trap as a part of an entity: it fires at targets, can be previewed, and takes commands to
 * arm, disarm, hide or reveal it. Firing and commands do not write the trap's fields; they build
 * change records for the owning entity, and the fields move when UpdateProperties reads such a
 * record. Firing appends its records to the caller's list, whereas commands send theirs through
 * LogManager. A continuous trap is animated by a lasting "triggered" state, any other by a single
 * trigger.
 */
#include "rules/Trap.h"

#include "board/AnimationManager.h"
#include "engine/Animator.h"
#include "play/PlayManager.h"
#include "rules/Character.h"
#include "rules/Damage.h"
#include "rules/Entity.h"
#include "spells/DamagingSpellAbility.h"
#include "sync/ErrorLogger.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"

#include <optional>

namespace talemoot {
namespace {

// A value outside its range leaves the field as it was, without a report.
void TakeInRange(const ChangeData& data, std::string_view key, int32_t min, int32_t max, int32_t& field) {
    if (const auto value = data.GetInt(key); value && *value >= min && *value <= max) {
        field = *value;
    }
}

void TakeFlag(const ChangeData& data, std::string_view key, bool& field) {
    if (const auto value = data.GetBool(key)) {
        field = *value;
    }
}

} // namespace

// Both bounds are inclusive: 1000 charges are taken, 1001 are ignored. The member pointers let one
// loop in UpdateProperties check all four numbers.
const std::array<Trap::Limit, 4> Trap::limits{{{"damage_dice_count", &Trap::damageDiceCount, 0, 1000},
                                               {"damage_dice_size", &Trap::damageDiceSize, 1, 100},
                                               {"charges", &Trap::charges, 0, 1000},
                                               {"trap_save_dc", &Trap::saveDc, 0, 100}}};

void Trap::Save(ChangeData& record) {
    record.Set("revealed", revealed);
    record.Set("half_damage_on_save", halfDamageOnSave);
    record.Set("triggered", triggered);
    record.Set("damage_dice_count", damageDiceCount);
    record.Set("damage_dice_size", damageDiceSize);
    record.Set("charges", charges);
    record.Set("trap_save_dc", saveDc);
    record.Set("damage_type", damageType);
    record.Set("save_type", saveType);
}

// Reads the same keys that Save writes. A key that is absent leaves its field alone, which lets a
// command send just the values it changes.
void Trap::UpdateProperties(const ChangeData& data) {
    TakeFlag(data, "revealed", revealed);
    TakeFlag(data, "half_damage_on_save", halfDamageOnSave);
    TakeFlag(data, "triggered", triggered);
    for (const Limit& limit : limits) {
        TakeInRange(data, limit.key, limit.min, limit.max, this->*limit.field);
    }
    if (const auto type = data.GetEnum<DamageType>("damage_type")) {
        damageType = *type;
    }
    if (const auto type = data.GetEnum<AbilityType>("save_type")) {
        saveType = *type;
    }
}

bool Trap::Visible() const {
    return revealed || (PlayManager::instance && PlayManager::instance->IsGmMode());
}

// Only a continuous trap mirrors its state in the animator; a single trigger has no state to
// restore.
void Trap::UpdateVisibility() {
    if (continuous && trapAnimator) {
        trapAnimator->SetBool("triggered", triggered);
    }
}

void Trap::FireTrap(const std::vector<Character*>& targets, std::vector<ChangeData>& changes) {
    if (charges <= 0) {
        return;
    }
    Entity* owner = FindEntity();
    if (!owner) {
        ErrorLogger::Log("No entity found for " + Name());
        return;
    }
    // One record both spends the charge and gives the trap away; with 3 charges it sets 2.
    ChangeData spent = owner->ModifyChange();
    spent.Set("charges", charges - 1);
    spent.Set("revealed", true);
    if (trapAnimator && continuous) {
        spent.Set("triggered", true);
        changes.push_back(std::move(spent));
        // The delay is queued between the start of the animation and the damage, so the strike
        // follows the visible motion.
        changes.push_back(AnimationManager::DelayChange(0.5f));
    } else {
        changes.push_back(std::move(spent));
        if (trapAnimator) {
            changes.push_back(owner->TriggeredAnimationChange("trigger", 0, 0.5f, false, false));
        }
    }
    const Damage full(damageDiceCount, damageDiceSize, damageType);
    // Without half damage on a save an empty optional is passed on instead of a Damage.
    const std::optional<Damage> saved = halfDamageOnSave ? std::optional(full.Half("saved")) : std::nullopt;
    DamagingSpellAbility::BasicSavedDamageSpell(full, saved, saveType, saveDc, targets, *owner, EntityName(),
                                                changes);
    // The charge was spent only in a queued record, so the field still holds the count from before
    // this firing, and 1 means the last charge. With more left, the trap stays triggered.
    if (charges == 1 && continuous && trapAnimator) {
        changes.push_back(AnimationManager::DelayChange(lastChargeSeconds));
        ChangeData over = owner->ModifyChange();
        over.Set("triggered", false);
        changes.push_back(std::move(over));
    }
}

void Trap::Preview() {
    if (!trapAnimator) {
        return;
    }
    if (!continuous) {
        trapAnimator->SetTrigger("trigger");
        return;
    }
    // A trap that is really running is not previewed, as its animation is already on.
    if (triggered) {
        ScreenPort::Get().Flash("Already triggered.");
        return;
    }
    // Sets the animator but not the field, so a preview changes no saved state.
    trapAnimator->SetBool("triggered", true);
    StartRoutine(EndPreview());
}

engine::Routine Trap::EndPreview() {
    co_await engine::WaitSeconds(previewSeconds);
    // The animator is tested again because it may have changed during the wait. Going back to the
    // field's value, not to false, keeps a trap running that was triggered for real meanwhile.
    if (trapAnimator) {
        trapAnimator->SetBool("triggered", triggered);
    }
}

void Trap::Arm() {
    SendCharges(1);
}

void Trap::Disarm() {
    SendCharges(0);
}

// Arming sets exactly one charge, whatever was left before, and disarming sets none; both also end
// a running state.
void Trap::SendCharges(int32_t count) {
    if (auto change = CommandChange()) {
        change->Set("charges", count);
        EndTriggered(*change);
        Send(std::move(*change));
    }
}

void Trap::Hide() {
    if (auto change = CommandChange()) {
        change->Set("revealed", false);
        EndTriggered(*change);
        Send(std::move(*change));
    }
}

// Adds the key only when there is a state to end, which keeps other records short.
void Trap::EndTriggered(ChangeData& change) const {
    if (triggered) {
        change.Set("triggered", false);
    }
}

void Trap::Reveal() {
    if (auto change = CommandChange()) {
        change->Set("revealed", true);
        Send(std::move(*change));
    }
}

// An empty result means the missing entity is already logged, and the caller then sends nothing.
std::optional<ChangeData> Trap::CommandChange() {
    Entity* owner = FindEntity();
    if (!owner) {
        ErrorLogger::Log("No entity found for " + Name());
        return std::nullopt;
    }
    return owner->ModifyChange();
}

// Without a LogManager the change is dropped silently.
void Trap::Send(ChangeData change) {
    if (LogManager::instance) {
        LogManager::instance->SendChange(std::move(change));
    }
}

} // namespace talemoot
