#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "screens/play/VisionToggleButton.h"
#include "util/CallbackList.h"

#include <memory>

namespace talemoot {

class Menu;
namespace ui {
class Button;
class Label;
class Widget;
} // namespace ui

// The play screen's menu button with the notices that call the user into the menu: the error and
// experience-award notices light the red dot on the button; the invitation notice shows in a bubble
// under it without the dot. The GM's vision toggle sits under the button, below the bubble while
// that shows.
//
// Its tree ("MenuButton": "Button" with "Dot", "ErrorNotification" and "AwardXPNotification";
// "NotificationBubble" with "InviteNotification" and "Text"; "VisionToggle") is built with the
// object and shown once attached; hiding the object hides it.
class MenuButton : public engine::SceneObject, public engine::Singleton<MenuButton> {
    // First: the tree is built before the members that point into it.
    std::unique_ptr<ui::Widget> detached;
    ui::Widget* root;

public:
    MenuButton();
    ~MenuButton() override;

    // Puts the tree under host, over its top right corner, with the vision toggle under the button.
    void Attach(ui::Widget& host);
    bool HasTree() const { return root != nullptr; }
    ui::Widget& Root() const { return *root; }

    // The button: the dot goes, the menu opens.
    void Click();

    void ShowErrorNotification();
    void ClearErrorNotification();
    void ShowInviteNotification();
    void ClearInviteNotification();
    void ShowAwardXPNotification();
    void ClearAwardXPNotification();

    ui::Button& button;
    ui::Widget& notificationPrompt;
    ui::Widget& errorNotification;
    ui::Widget& awardXPNotification;
    ui::Widget& notificationBubble;
    ui::Widget& inviteNotification;
    VisionToggleButton dMDarkVisionButton;
    // Set in the scene; without one the button only clears its dot.
    Menu* menu = nullptr;

protected:
    void ActiveChanged() override;

private:
    // A notice that lights the dot.
    void ShowLit(ui::Widget& notice);
    void Clear(ui::Widget& notice);
    // The dot stays while any notice that lights it, or the bubble, shows.
    void RefreshPrompt();

    CallbackList<>::Token treeGoneToken = 0;
};

} // namespace talemoot
