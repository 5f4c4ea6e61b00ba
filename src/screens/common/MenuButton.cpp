/*
 * Builds the menu button with its dot, badges and invite bubble, and keeps the dot in line with
 * the notices. The widgets are made at once in a detached tree, so notices can be set before there
 * is a screen, and Attach later moves the tree under its host. Error and XP notices switch on
 * through ShowLit, which also lights the dot. Notices are cleared through Clear, which puts the
 * dot out once none is left.
 */
#include "screens/common/MenuButton.h"

#include "engine/Color.h"
#include "screens/common/Controls.h"
#include "screens/play/Menu.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"

#include <string_view>

namespace talemoot {

namespace {

// The button in the top strip's right end, at any width.
constexpr float buttonWidth = 80;
constexpr float buttonTop = 6;
constexpr float badgeHeight = 16;
// Under the button, over the board's top right corner: where the bubble shows, and the vision
// toggle while it does not.
constexpr float underButton = buttonTop + Controls::height + 12;
constexpr float bubbleWidth = 220;

ui::Widget& AddRoot(ui::Widget& detached) {
    auto& root = detached.AddChild("MenuButton");
    return root;
}

ui::Button& AddMenuButton(ui::Widget& root) {
    auto& button = Controls::AddButton(root, "Button", "Menu");
    button.placement = {{1, 0},
                        {1, 0},
                        {-Controls::margin - buttonWidth, buttonTop},
                        {-Controls::margin, buttonTop + Controls::height}};
    return button;
}

// A small badge on the button's lower edge, from left units in.
ui::Widget& AddBadge(ui::Button& button, std::string_view name, std::string_view text, engine::Color colour,
                     float left, float width) {
    auto& badge = button.AddChild<ui::Image>(name);
    badge.color = colour;
    // Anchored to the button's bottom left corner, half above the edge and half below. The two
    // badges span 2 to 42 and 46 to 76, which fits them side by side on a button 80 wide.
    badge.placement = {{0, 1}, {0, 1}, {left, -badgeHeight / 2}, {left + width, badgeHeight / 2}};
    auto& label = badge.AddChild<ui::Label>("Label");
    label.SetText(text);
    label.fontSize = 11;
    label.alignment = ui::Alignment::middleCenter;
    label.color = engine::Color::White();
    badge.SetActive(false);
    return badge;
}

ui::Widget& AddBubble(ui::Widget& root) {
    auto& bubble = root.AddChild<ui::Image>("NotificationBubble");
    bubble.color = engine::Color{1, 0.96f, 0.8f, 1};
    bubble.placement = {{1, 0},
                        {1, 0},
                        {-Controls::margin - bubbleWidth, underButton},
                        {-Controls::margin, underButton + 72}};
    bubble.SetActive(false);
    return bubble;
}

ui::Widget& AddInviteNotice(ui::Widget& bubble) {
    auto& notice = bubble.AddChild<ui::Image>("InviteNotification");
    notice.color = engine::Color{0.23f, 0.43f, 0.65f, 1};
    // A coloured strip 4 units wide at the bubble's left edge. The text beside it starts at 20, 8
    // units clear of it.
    notice.placement = {{0, 0}, {0, 0}, {8, 8}, {12, 64}};
    notice.SetActive(false);
    auto& text = bubble.AddChild<ui::Label>("Text");
    text.SetText("Nobody else is here yet: invite your players from the menu.");
    text.fontSize = 14;
    text.color = engine::Color{0.114f, 0.137f, 0.165f, 1};
    // Three lines of 14-point text.
    text.placement = {{0, 0}, {1, 0}, {20, 8}, {-8, 64}};
    return notice;
}

} // namespace

// Each widget is built from ones listed before it, and members are initialized in the order of
// their declaration, so that order has to match this one.
MenuButton::MenuButton()
    : SceneObject("MenuButton")
    , detached(std::make_unique<ui::Widget>())
    , root(&AddRoot(*detached))
    , button(AddMenuButton(*root))
    , notificationPrompt(Controls::AddDot(button))
    , errorNotification(
          AddBadge(button, "ErrorNotification", "Error", engine::Color{0.85f, 0.2f, 0.2f, 1}, 2, 40))
    , awardXPNotification(
          AddBadge(button, "AwardXPNotification", "XP", engine::Color{0.72f, 0.55f, 0.1f, 1}, 46, 30))
    , notificationBubble(AddBubble(*root))
    , inviteNotification(AddInviteNotice(notificationBubble)) {
    button.onClick.Add([this] { Click(); });
    // The host may destroy the tree before this object goes. The null root then keeps the
    // destructor, Attach and ActiveChanged away from it.
    treeGoneToken = root->onDestroyed.Add([this] { root = nullptr; });
}

MenuButton::~MenuButton() {
    if (root != nullptr) {
        // A tree that was never attached is destroyed with the members, after this body. Without
        // the removal its callback would still run on an object being torn down.
        root->onDestroyed.Remove(treeGoneToken);
    }
}

void MenuButton::Attach(ui::Widget& host) {
    // Works once: detached is reset below, so a later call does nothing.
    if (detached && root != nullptr) {
        host.AddChild(detached->TakeChild(*root));
        detached.reset();
        // Changes of the active state go to the root alone, so the tree takes over the present one
        // as it joins the host.
        root->SetActive(ActiveSelf());
        dMDarkVisionButton.Attach(*root, {-Controls::margin - 112, underButton},
                                  {-Controls::margin, underButton + Controls::height});
    }
}

void MenuButton::ActiveChanged() {
    if (root != nullptr) {
        root->SetActive(ActiveSelf());
    }
}

void MenuButton::Click() {
    // Opening the menu puts the dot out but leaves the badges lit. The dot comes back with the
    // next ShowLit.
    notificationPrompt.SetActive(false);
    if (menu != nullptr) {
        menu->Show();
    }
}

void MenuButton::ShowErrorNotification() {
    ShowLit(errorNotification);
}

void MenuButton::ClearErrorNotification() {
    Clear(errorNotification);
}

void MenuButton::ShowAwardXPNotification() {
    ShowLit(awardXPNotification);
}

void MenuButton::ClearAwardXPNotification() {
    Clear(awardXPNotification);
}

void MenuButton::ShowLit(ui::Widget& notice) {
    notice.SetActive(true);
    notificationPrompt.SetActive(true);
}

void MenuButton::Clear(ui::Widget& notice) {
    // Hidden first, because RefreshPrompt looks at which notices are still active.
    notice.SetActive(false);
    RefreshPrompt();
}

void MenuButton::ShowInviteNotification() {
    // The bubble shows without lighting the dot, so it does not go through ShowLit.
    notificationBubble.SetActive(true);
    inviteNotification.SetActive(true);
    // The bubble and the dark vision button share the place under the menu button, so the latter
    // is aligned anew whenever the bubble comes or goes.
    dMDarkVisionButton.Align();
}

void MenuButton::ClearInviteNotification() {
    inviteNotification.SetActive(false);
    Clear(notificationBubble);
    dMDarkVisionButton.Align();
}

// Only ever puts the dot out. With the error and XP badges lit, clearing the error leaves the dot
// on, and clearing XP as well turns it off if the bubble is hidden too. A dot already put out by a
// click stays out.
void MenuButton::RefreshPrompt() {
    if (!notificationBubble.IsActive() && !errorNotification.IsActive() && !awardXPNotification.IsActive()) {
        notificationPrompt.SetActive(false);
    }
}

} // namespace talemoot
