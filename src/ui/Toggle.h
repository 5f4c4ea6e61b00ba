#pragma once

#include "ui/Widget.h"
#include "util/CallbackList.h"

namespace talemoot::ui {

// A box the user ticks and unticks. Only the user's flip raises onValueChanged; SetIsOn never does.
class Toggle : public Widget {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool on);

    bool interactable = true;
    CallbackList<bool> onValueChanged;

    // User input: a tap flips the box; nothing happens while it is not interactable.
    void Flip();

protected:
    void NoticeFieldChanges() override;

private:
    bool isOn = false;
    bool seenInteractable = true;
};

} // namespace talemoot::ui
