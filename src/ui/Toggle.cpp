#include "ui/Toggle.h"

namespace talemoot::ui {

void Toggle::SetIsOn(bool on) {
    if (on != isOn) {
        isOn = on;
        MarkDrawChanged();
    }
}

void Toggle::Flip() {
    if (!interactable) {
        return;
    }
    SetIsOn(!isOn);
    onValueChanged.Run(isOn);
}

void Toggle::NoticeFieldChanges() {
    Widget::NoticeFieldChanges();
    if (Changed(seenInteractable, interactable)) {
        MarkDrawChanged();
    }
}

} // namespace talemoot::ui
