#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "util/CallbackList.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace talemoot {

class Entity;

namespace ui {
class Label;
class Slider;
class TextField;
} // namespace ui

// The dialog that splits a stack of items in two: what stays in the stack on the left, what is
// split off on the right, and a slider between them. It keeps the stack's id and reads the stack
// again when it splits, so a count changed meanwhile by another device is the one split.
// Paths under its root "SplitView": "Panel/Body/Viewport/Content/" then "Title", "Counts/Left",
// "Counts/Right", "Slider"; "Panel/Buttons/Cancel", "Panel/Buttons/Split".
class SplitView : public ScreenView, public engine::Singleton<SplitView> {
public:
    SplitView();
    ~SplitView() override;

    // Prompts "Splitview not found." without a dialog.
    static void Show(Entity& stack);
    void _Show(Entity& stack);
    void Hide();

    // The slider moved.
    void ChangeSlider();
    // The user edited an input.
    void ChangeLeft();
    void ChangeRight();
    // The user finished editing an input.
    void EndEditLeft();
    void EndEditRight();
    // Sends the stack's new count and the split-off copy as one log; the dialog stays open when
    // the log was not taken.
    void Split();

    int32_t LeftCount() const;
    int32_t RightCount() const;
    bool Shown() const;
    const std::string& StackId() const { return stackId; }

    ui::Label* title = nullptr;
    ui::TextField* leftText = nullptr;
    ui::TextField* rightText = nullptr;
    ui::Slider* slider = nullptr;

protected:
    void BuildView(ui::Widget& root) override;

private:
    // The stack as it is now, or null when it is gone.
    Entity* Stack() const;
    // The stack's count now; 0 when it is gone.
    int32_t Count() const;
    // The count typed into one input held to 1 .. count - 1 (not a number: 0); the other input
    // shows the rest.
    int32_t Edited(ui::TextField& typedIn, ui::TextField& other);

    std::string stackId;
    CallbackList<>::Token disconnectToken = 0;
};

} // namespace talemoot
