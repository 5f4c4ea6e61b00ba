#pragma once

#include "ui/Widget.h"
#include "util/CallbackList.h"

#include <memory>

namespace talemoot::ui {

class ToggleGroup;

// A box the user ticks and unticks. Only the user's flip raises onValueChanged; SetIsOn never does.
class Toggle : public Widget {
public:
    ~Toggle() override;

    bool IsOn() const { return isOn; }
    // In a group, setting this one on turns the others off (see ToggleGroup).
    void SetIsOn(bool on);

    bool interactable = true;
    CallbackList<bool> onValueChanged;

    // User input: a tap flips the box; nothing happens while it is not interactable. In a group it
    // turns the box on and the others off, raising the event for each one that changed.
    void Flip();

    // Joins the group (leaving any other); none to stand alone. The group lives while a member
    // holds it.
    void SetGroup(std::shared_ptr<ToggleGroup> newGroup);
    const std::shared_ptr<ToggleGroup>& Group() const { return group; }

protected:
    void NoticeFieldChanges() override;

private:
    friend class ToggleGroup;
    void SetOn(bool on);

    bool isOn = false;
    bool seenInteractable = true;
    std::shared_ptr<ToggleGroup> group;
};

} // namespace talemoot::ui
