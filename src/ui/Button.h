#pragma once

#include "ui/Label.h"
#include "ui/Widget.h"
#include "util/CallbackList.h"

namespace talemoot::ui {

// A button with a label child (named "Label") that fills it, its text centred.
class Button : public Widget {
public:
    Button()
        : label{&AddChild<Label>("Label")} {
        label->alignment = Alignment::middleCenter;
    }

    Label& GetLabel() const { return *label; }

    bool interactable = true;
    CallbackList<> onClick;

    // User input: a tap; nothing happens while the button is not interactable.
    void Click() const {
        if (interactable) {
            onClick.Run();
        }
    }

protected:
    // A button is as large as its label needs.
    float ContentWidth() const override { return label->PreferredWidth(); }
    float ContentHeight(float width) const override { return label->PreferredHeight(width); }
    void NoticeFieldChanges() override {
        Widget::NoticeFieldChanges();
        if (Changed(seenInteractable, interactable)) {
            MarkDrawChanged();
        }
    }

private:
    Label* label;
    bool seenInteractable = true;
};

} // namespace talemoot::ui
