#pragma once

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"
#include "screens/common/ScreenView.h"
#include "sync/Notification.h"

#include <deque>
#include <optional>

namespace talemoot {

namespace engine {
class Animator;
}
namespace ui {
class Button;
class Label;
} // namespace ui

// The in-app banner for push messages about other games: one at a time, oldest first, each for
// showDuration seconds. A tap opens the message's game, a drag upward puts the banner away. After
// each game load it also asks once whether push notifications should be enabled.
//
// The banner slides in and out on its animator's "show" and "hide" triggers; while a drag holds it,
// the animator is off and the finger moves it.
//
// Paths under its root "NotificationView": "Panel" (the banner, a button) with "Subject",
// "Message" and "Game".
class NotificationView : public ScreenView, public engine::Singleton<NotificationView> {
public:
    NotificationView();

    // Queues the notification; the banner routine shows it when its turn comes.
    void Show(Notification notification);
    void Click();
    // The pointer in canvas units.
    void BeginDrag(engine::Vector2 pointer);
    void Drag(engine::Vector2 pointer);
    void EndDrag(engine::Vector2 pointer);
    // Asks whether to enable push notifications, unless they are on or the user declined once.
    void PromptForPermission();
    // Queues a made-up banner for one of the user's games.
    void Test();

    float showDuration = 4;
    // Seconds the banner takes to slide in or out.
    float slideDuration = 0.25f;
    // How far above its place the hidden banner waits, in canvas units.
    float hiddenRise = 160;

    std::deque<Notification> notificationQueue;
    // The one shown, or last shown.
    std::optional<Notification> currentNotification;
    engine::Animator& animator;
    // The banner's height above its resting place, in canvas units (upward positive).
    float panelY;
    float startY = 0;
    float startDragY = 0;
    bool dragging = false;

    // Shown on the banner.
    ui::Label* subjectText = nullptr;
    ui::Label* messageText = nullptr;
    ui::Label* gameText = nullptr;
    ui::Button* panel = nullptr;

protected:
    void Start() override;
    void Update() override;
    void BuildView(ui::Widget& root) override;

private:
    engine::Routine BannerRoutine();
    // The next notification of another game than the open one, or none.
    std::optional<Notification> TakeNext();
    void Present(const Notification& notification);
    void Slide();
    void Place();

    bool wantShown = false;
};

} // namespace talemoot
