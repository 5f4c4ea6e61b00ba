/*
 * Keeps a tick box's state alone or as a member of a shared group. SetOn changes the state
 * silently, and SetIsOn and Flip build on it; Flip alone runs the listeners, after all states are
 * set.
 */
#include "ui/Toggle.h"

#include "ui/ToggleGroup.h"

#include <utility>

namespace talemoot::ui {

Toggle::~Toggle() {
    // The group holds plain pointers and may outlive this toggle through its other members, so the
    // toggle must take itself out.
    if (group) {
        group->Remove(*this);
    }
}

void Toggle::SetIsOn(bool on) {
    SetOn(on);
    if (on && group) {
        group->TurnOthersOff(*this);
    }
}

void Toggle::SetOn(bool on) {
    if (on != isOn) {
        isOn = on;
        MarkDrawChanged();
    }
}

void Toggle::Flip() {
    if (!interactable) {
        return;
    }
    if (!group) {
        SetOn(!isOn);
        onValueChanged.Run(isOn);
        return;
    }
    if (isOn) {
        return;
    }
    SetOn(true);
    // The ones turned off hear of it first, so a listener of this one sees the group settled.
    for (Toggle* other : group->TurnOthersOff(*this)) {
        other->onValueChanged.Run(false);
    }
    onValueChanged.Run(true);
}

void Toggle::SetGroup(std::shared_ptr<ToggleGroup> newGroup) {
    if (group) {
        // Leaving comes before the pointer is replaced, since that may destroy the old group.
        group->Remove(*this);
    }
    group = std::move(newGroup);
    if (group) {
        group->Add(*this);
    }
}

void Toggle::NoticeFieldChanges() {
    Widget::NoticeFieldChanges();
    if (Changed(seenInteractable, interactable)) {
        MarkDrawChanged();
    }
}

} // namespace talemoot::ui
