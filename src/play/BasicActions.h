#pragma once

#include "play/Ability.h"
#include "rules/Condition.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {

class Effect;

// An action every creature has, on itself unless it says otherwise.
class BasicAction : public ActiveAbility {
public:
    BasicAction(Character* owner, std::string actionName)
        : ActiveAbility(owner)
        , name{std::move(actionName)} {}

    std::string Name() const override { return name; }
    bool Harmful() const override { return false; }
    int32_t ActionTime() const override { return action; }
    const TargetOptions& TargetingOptions() const override { return TargetOptions::Self(); }

private:
    std::string name;
};

class Hide final : public BasicAction {
public:
    explicit Hide(Character* owner)
        : BasicAction(owner, "Hide") {}

    std::optional<std::string> LongDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
    // Rolls the creature's Stealth check and posts the message with the roll.
    static void DoHide(std::string_view message, Character& character, std::vector<ChangeData>& changes);
};

class Dodge final : public BasicAction {
public:
    explicit Dodge(Character* owner)
        : BasicAction(owner, "Dodge") {}

    std::optional<std::string> LongDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

class Disengage final : public BasicAction {
public:
    explicit Disengage(Character* owner)
        : BasicAction(owner, "Disengage") {}

    std::optional<std::string> LongDescription() const override;
    void TargetSelected(const TargetSelection* selection) override;
    // Posts the message, then lets the creature move without provoking for the rest of its turn.
    static void DoDisengage(std::string_view message, Character& character, std::vector<ChangeData>& changes);
};

// Doubles the creature's moves for this turn.
struct Dash {
    static void DoDash(std::string_view message, Character& character, std::vector<ChangeData>& changes);
};

// Points at a square for everyone to see; free, at any time.
class Indicate final : public BasicAction {
public:
    explicit Indicate(Character* owner)
        : BasicAction(owner, "Indicate") {}

    std::optional<std::string> ShortDescription() const override { return std::nullopt; }
    int32_t ActionTime() const override { return free; }
    const TargetOptions& TargetingOptions() const override;
    std::optional<std::string> ReasonCantUse() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

// Gets up from prone, for half its speed.
class Stand final : public BasicAction {
public:
    explicit Stand(Character* owner)
        : BasicAction(owner, "Stand") {}

    std::string TypeString() const override { return "Movement"; }
    std::optional<std::string> LongDescription() const override { return "Standing takes half your move."; }
    int32_t ActionTime() const override { return free; }
    std::optional<std::string> ReasonCantUse() const override;
    void Plan() override;
    void TargetSelected(const TargetSelection* selection) override;
    // Squares.
    int32_t MoveNeeded() const;

private:
    // In initiative with too few moves left: standing takes a dash.
    bool NeedsDash() const;
};

class DropProne final : public BasicAction {
public:
    static constexpr std::array cantDropProneConditions{Condition::stunned,    Condition::paralyzed,
                                                        Condition::petrified,  Condition::unconscious,
                                                        Condition::restrained, Condition::incapacitated};

    explicit DropProne(Character* owner)
        : BasicAction(owner, "Drop Prone") {}

    std::string TypeString() const override { return "Movement"; }
    std::optional<std::string> ShortDescription() const override { return "drop to the ground"; }
    int32_t ActionTime() const override { return free; }
    std::optional<std::string> ReasonCantUse() const override;
    void TargetSelected(const TargetSelection* selection) override;
};

// Ends an effect at will; a free ending works outside the creature's turn.
class EndEffectAbility final : public BasicAction {
public:
    EndEffectAbility(std::string effectName, Effect& ended, int32_t time);

    int32_t ActionTime() const override { return actionTime; }
    bool OnlyOnTurn() const override { return actionTime != free; }
    // Asks first, then ends it.
    void Plan() override;
    // It has no targeting step: a programming error.
    void TargetSelected(const TargetSelection* selection) override;
    void DoEnd();

    Effect* effect;
    std::string name;
    int32_t actionTime;
};

// Rolls the save of an effect as an action.
class SaveAction final : public BasicAction {
public:
    explicit SaveAction(Effect& saved);

    bool Harmful() const override { return true; }
    void Plan() override;
    // It has no targeting step: a programming error.
    void TargetSelected(const TargetSelection* selection) override;

    Effect* effect;
};

} // namespace talemoot
