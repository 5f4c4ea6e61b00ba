#pragma once

#include "rules/EffectArea.h"

namespace talemoot {

class Trap;

// A patch of floor with a trap, such as a pressure plate: the trap on the same object springs on
// a creature that steps on it, or starts or ends its turn there, as its template says.
class TrappedArea : public EffectArea {
public:
    using EffectArea::EffectArea;

    // Seen only while the trap is.
    bool IsVisible() const override;
    // The trap's marking shows as the trap's state allows, while the area is seen.
    void RefreshVisibility() override;
    bool OnEnter(Character& character, engine::Vector2Int position,
                 std::vector<ChangeData>& changes) override;
    void OnStartTurnIn(Character& character, std::vector<ChangeData>& changes) override;
    void OnEndTurnIn(Character& character, std::vector<ChangeData>& changes) override;

    // With a charge left, the trap springs on the creature: true. Nothing without one.
    bool TriggerTrap(Character& character, std::vector<ChangeData>& changes);

    // Set by the template. The object that shows the trap; none when it has none.
    engine::SceneObject* trapDisplay = nullptr;
    bool triggeredOnEnter = true;
    bool triggeredOnStartTurn = false;
    bool triggeredOnEndTurn = false;

private:
    // The trap on the same object; reported when it has none.
    Trap* FindTrap() const;
};

} // namespace talemoot
