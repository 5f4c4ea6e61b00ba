#pragma once

#include "engine/Color.h"
#include "ui/Label.h"
#include "ui/Widget.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <optional>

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
    // The button's colour where it is not the skin's own (a selected tab, say).
    std::optional<engine::Color> background;
    CallbackList<> onClick;
    // Every click with its tap count: 2 for the second tap of a double tap.
    CallbackList<int32_t> onTapCount;

    // User input: a tap, the tapCount-th in a row; nothing happens while the button is not
    // interactable.
    void Click(int32_t tapCount = 1) const {
        if (interactable) {
            onClick.Run();
            onTapCount.Run(tapCount);
        }
    }

protected:
    // A button is as large as its label needs.
    float ContentWidth() const override { return label->PreferredWidth(); }
    float ContentHeight(float width) const override { return label->PreferredHeight(width); }
    void NoticeFieldChanges() override {
        Widget::NoticeFieldChanges();
        if (Changed(seenInteractable, interactable) | Changed(seenBackground, background)) {
            MarkDrawChanged();
        }
    }

private:
    Label* label;
    bool seenInteractable = true;
    std::optional<engine::Color> seenBackground;
};

} // namespace talemoot::ui
