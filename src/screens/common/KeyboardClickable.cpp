/*
 * Repeats a tap on a control when closing the keyboard may have swallowed it. Each object enters
 * itself in the shared list all, and KeyboardClosed walks that list, letting Check compare the
 * pointer with the control and Click act on it. The object and its control may be destroyed in
 * either order.
 */
#include "screens/common/KeyboardClickable.h"

#include "engine/PointerSnapshot.h"
#include "sync/ErrorLogger.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Toggle.h"

#include <algorithm>

namespace talemoot {

KeyboardClickable::KeyboardClickable(ui::Widget& clicked)
    : control(clicked) {
    all.push_back(this);
    // A control destroyed first leaves the members.
    destroyedToken = control.onDestroyed.Add([this] {
        // The destructor reads this flag so as not to touch the onDestroyed list of a control that
        // is gone.
        controlAlive = false;
        std::erase(all, this);
    });
}

KeyboardClickable::~KeyboardClickable() {
    if (controlAlive) {
        control.onDestroyed.Remove(destroyedToken);
    }
    std::erase(all, this);
}

void KeyboardClickable::KeyboardClosed(const ui::Canvas& canvas) {
    if (android) {
        return;
    }
    // A copy: a click may add or remove members.
    const std::vector<KeyboardClickable*> members = all;
    for (KeyboardClickable* member : members) {
        // Only the pointer is compared, since a member removed by an earlier click may already be
        // destroyed. Members added during the walk are not checked this time.
        if (std::ranges::find(all, member) != all.end()) {
            member->Check(canvas);
        }
    }
}

void KeyboardClickable::Check(const ui::Canvas& canvas) {
    if (!control.IsActiveInHierarchy()) {
        return;
    }
    const engine::Vector2 pixels = engine::PointerSnapshot::Current().position;
    // The pointer is in screen pixels and the rectangle in canvas units: at a scale of 2, pixel
    // 300 is unit 150.
    const float x = pixels.x / canvas.ScaleFactor();
    const float y = pixels.y / canvas.ScaleFactor();
    const ui::Rect& r = control.GetRect();
    if (r.x <= x && x <= r.xMax() && r.y <= y && y <= r.yMax()) {
        Click();
    }
}

void KeyboardClickable::Click() {
    if (const auto* button = dynamic_cast<const ui::Button*>(&control)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<ui::Toggle*>(&control)) {
        toggle->Flip();
    } else {
        ErrorLogger::Log("KeyboardClickable - don't know how to handle click on: " + control.Name());
    }
}

} // namespace talemoot
