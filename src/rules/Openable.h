#pragma once

#include "engine/Routine.h"
#include "rules/SaveableBehaviour.h"

#include <vector>

namespace talemoot {

namespace engine {
class Animator;
}
class Character;

// Whether a door or a chest stands open and whether it is locked: the keys "open" and "locked"
// of its entity's record. Users open and close it through DoOpenChange; only the applied
// record changes it.
class Openable : public SaveableBehaviour {
public:
    explicit Openable(std::string objectName = "Openable")
        : SaveableBehaviour(std::move(objectName)) {}

    void Save(ChangeData& record) override;
    void UpdateProperties(const ChangeData& data) override;
    // A hook for when a character opens it; the records it adds follow the open record.
    virtual void OnOpen(Character& character, std::vector<ChangeData>& changes);

    // The entity's "modify" record with "open".
    ChangeData OpenChange(bool nowOpen);
    // The user's open or close action: refused with a notice, or sent as one log.
    void DoOpenChange(bool nowOpen);
    // Shows the other state on this device for two seconds; nothing is sent.
    void Preview();

    bool Open = false;
    bool locked = false;
    // Its "open" flag follows Open; none when the object has no animation.
    engine::Animator* openableAnimator = nullptr;

    static constexpr double previewSeconds = 2;

protected:
    void Start() override { ShowOpen(); }
    void ActiveChanged() override;

private:
    void ShowOpen();
    // The checks a user's action passes outside GM mode: a refusal shows its notice, a locked
    // thing sends the character's try. True when the action ends there.
    bool Refused(Character* character, bool nowOpen, Entity& owner);
    engine::Routine EndPreview();
};

} // namespace talemoot
