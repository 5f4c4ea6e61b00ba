#pragma once

#include <cstdint>
#include <vector>

namespace talemoot {

namespace ui {
class Canvas;
class Widget;
} // namespace ui

// A control whose tap is repeated when the tap only closed the on-screen keyboard: when the
// keyboard closes with the pointer on the control, the control is clicked.
class KeyboardClickable {
public:
    explicit KeyboardClickable(ui::Widget& control);
    ~KeyboardClickable();
    KeyboardClickable(const KeyboardClickable&) = delete;
    KeyboardClickable& operator=(const KeyboardClickable&) = delete;

    static inline std::vector<KeyboardClickable*> all;
    // Set where the platform delivers such taps itself.
    static inline bool android = false;

    // The keyboard has just closed: every member checks the pointer, in order.
    static void KeyboardClosed(const ui::Canvas& canvas);
    // Clicks when the control is shown and the pointer (screen pixels) lies on it, edges included.
    void Check(const ui::Canvas& canvas);
    void Click();

private:
    ui::Widget& control;
    bool controlAlive = true;
    std::uint64_t destroyedToken = 0;
};

} // namespace talemoot
