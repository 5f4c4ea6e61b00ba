/*
 * Shows queued notifications as a banner that slides in from above the screen. Show only queues; a
 * routine started in Start takes the entries one by one, drops those of the open game and presents
 * the rest. Present, Click and EndDrag do not move the banner out or in themselves: they set
 * triggers on the animator, which Update turns into wantShown and Slide into a new panelY. During
 * a drag the animator is disabled, so Update stands still and the pointer alone sets panelY. Place
 * turns panelY into the view's position for both.
 */
#include "screens/lobby/NotificationView.h"

#include "engine/Animator.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "play/PlayManager.h"
#include "screens/common/Controls.h"
#include "screens/common/DialogView.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/GamesManager.h"
#include "sync/LogManager.h"
#include "sync/NotificationManager.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"
#include "ui/RichText.h"
#include "util/Rand.h"

#include <algorithm>
#include <string>
#include <utility>

namespace talemoot {

namespace {

constexpr float bannerHeight = 96;
constexpr float bannerMargin = 8;
// A drag that ends further up than this puts the banner away.
constexpr float dismissDistance = 10;

// The loaded game's id goes before the bare game_id, which serves when the notification came
// without its game.
std::string GameIdOf(const Notification& notification) {
    return notification.game ? notification.game->id : notification.game_id.value_or("");
}

bool OfOpenGame(const Notification& notification) {
    const PlayManager* play = PlayManager::instance;
    return play != nullptr && play->currentGame && GameIdOf(notification) == play->currentGame->id;
}

// Canvas units run downward; the banner's drag counts upward. The one place that turns them.
float UpwardY(engine::Vector2 pointer) {
    // A pointer at y 50 gives -50 and one at y 30 gives -30, so a move up the screen raises the
    // value by 20.
    return -pointer.y;
}

} // namespace

NotificationView::NotificationView()
    : ScreenView("NotificationView")
    , animator(AddComponent<engine::Animator>())
    , panelY(hiddenRise) {}

void NotificationView::Start() {
    StartRoutine(BannerRoutine());
    if (LogManager* logs = LogManager::instance) {
        logs->initialLoadCompleteCallbacks.Add([this] { PromptForPermission(); });
    }
}

void NotificationView::Show(Notification notification) {
    notificationQueue.push_back(std::move(notification));
}

engine::Routine NotificationView::BannerRoutine() {
    while (true) {
        // A held banner keeps its text: the next entry is taken only after the drag has ended,
        // noticed up to a second later.
        while (dragging) {
            co_await engine::WaitSeconds(1);
        }
        const std::optional<Notification> next = TakeNext();
        if (!next) {
            // Reached only after the last banner has had its full time. While entries follow one
            // another no hide comes between them, and the texts change in place.
            animator.SetTrigger("hide");
            co_await engine::NextFrame{};
            continue;
        }
        Present(*next);
        co_await engine::WaitSeconds(showDuration);
    }
}

std::optional<Notification> NotificationView::TakeNext() {
    while (!notificationQueue.empty()) {
        Notification next = std::move(notificationQueue.front());
        notificationQueue.pop_front();
        // Tested when the entry's turn comes, not when it is queued, because the player may have
        // opened that game in the meantime.
        if (!OfOpenGame(next)) {
            return next;
        }
    }
    return std::nullopt;
}

void NotificationView::Present(const Notification& notification) {
    // Kept even when there are no labels to fill, so that Click knows its game and BuildView can
    // present it again.
    currentNotification = notification;
    animator.SetTrigger("show");
    // Only while the tree is there: its host may have gone first.
    if (View() != nullptr && subjectText != nullptr) {
        subjectText->SetText(notification.subject.value_or(""));
        messageText->SetText(notification.message.value_or(""));
        gameText->SetText(notification.game ? notification.game->name : "");
    }
}

void NotificationView::Click() {
    if (!currentNotification) {
        return;
    }
    animator.SetTrigger("hide");
    GetScene().GetLog().Log("opening game via notificationViewCLick: " +
                            currentNotification->game_id.value_or(""));
    // An id alone is not enough to connect, so the banner goes away and the missing game is
    // logged.
    if (!currentNotification->game) {
        ErrorLogger::Log("notificationViewCLick - game was null!", true);
        return;
    }
    // The game may have been opened while its banner was up; connecting a second time is skipped.
    if (PlayManager* play = PlayManager::instance; play != nullptr && !OfOpenGame(*currentNotification)) {
        play->ConnectToGame(currentNotification->game);
    }
}

void NotificationView::BeginDrag(engine::Vector2 pointer) {
    // Stops Update from sliding the banner against the finger. EndDrag must turn it on again, or
    // no later trigger is read.
    animator.enabled = false;
    dragging = true;
    startY = panelY;
    startDragY = UpwardY(pointer);
}

void NotificationView::Drag(engine::Vector2 pointer) {
    // Measured from where the drag began, not from the last event, so no error adds up. With
    // startY 0 and a pointer going from y 50 to y 30, panelY becomes 0 + (-30 - -50) = 20.
    panelY = startY + (UpwardY(pointer) - startDragY);
    Place();
}

void NotificationView::EndDrag(engine::Vector2 pointer) {
    animator.enabled = true;
    dragging = false;
    if (UpwardY(pointer) - startDragY > dismissDistance) {
        animator.SetTrigger("hide");
    }
    // The banner returns to where the drag found it, and a dismissed one slides out from there. An
    // upward drag of exactly 10 does not dismiss; 11 does.
    panelY = startY;
    Place();
}

void NotificationView::PromptForPermission() {
    NotificationManager* push = NotificationManager::instance;
    if (push == nullptr || push->PushEnabled() || push->PromptedForPush()) {
        return;
    }
    DialogView::Show("Receive notifications when other players take actions and send messages?",
                     {"Yes, enable notifications", "Not right now"},
                     [](int index, const std::string&) {
                         // Looked up again when the answer comes, since the manager found before
                         // the dialog opened may be gone by then.
                         NotificationManager* manager = NotificationManager::instance;
                         if (manager == nullptr) {
                             return;
                         }
                         // The index follows the order of the button texts above, so the two must
                         // change together. Another index leaves the question undecided.
                         if (index == 0) {
                             manager->RequestPermission();
                         } else if (index == 1) {
                             manager->DeclinePush();
                         }
                     },
                     {.useVerticalButtons = true});
}

void NotificationView::Test() {
    GamesManager* games = GamesManager::instance;
    if (games == nullptr) {
        return;
    }
    games->Games(true, [this](std::optional<std::string> error, std::optional<GamesManager::GameList> list) {
        if (error) {
            DialogView::Prompt(ui::LiteralText(*error));
            return;
        }
        // Without games there is nothing a banner could open.
        if (!list || list->empty()) {
            return;
        }
        Notification made;
        // The index must stay below the list's size, which the check for an empty list keeps at 1
        // or more.
        made.game = (*list)[static_cast<std::size_t>(Rand::R(static_cast<int32_t>(list->size())))];
        made.game_id = made.game->id;
        made.subject = Rand::Name();
        made.message = Rand::Sentence();
        // Takes the usual way through the queue, so a draw of the open game is dropped there and
        // shows nothing.
        Show(std::move(made));
    });
}

void NotificationView::Update() {
    // Leaves the triggers unread during a drag; they are looked at once EndDrag has enabled the
    // animator.
    if (!animator.enabled) {
        return;
    }
    // The later trigger wins: a hide set before a show in the same frame is gone with it.
    if (animator.ConsumeTrigger("hide")) {
        wantShown = false;
    }
    if (animator.ConsumeTrigger("show")) {
        wantShown = true;
    }
    Slide();
}

void NotificationView::Slide() {
    const float target = wantShown ? 0 : hiddenRise;
    // The whole rise takes slideDuration whatever the frame rate: with 160 units, 0.25 seconds and
    // a frame of 0.025 seconds the step is 16, so ten frames. The lower bound keeps a duration of
    // zero from dividing by zero.
    const float step = hiddenRise * GetScene().GetClock().FrameDelta() / std::max(slideDuration, 0.001f);
    // The clamp stops the last step at the target, so the banner neither overshoots nor swings
    // around it.
    panelY = panelY < target ? std::min(target, panelY + step) : std::max(target, panelY - step);
    Place();
}

void NotificationView::Place() {
    if (View() == nullptr || panel == nullptr) {
        return;
    }
    // Gone from the screen once it has slid all the way up; a tap cannot reach it there.
    panel->SetActive(panelY < hiddenRise);
    // At rest, panelY 0, the banner spans 8 to 104 from the top edge; at 160 it spans -152 to -56,
    // wholly above it.
    const float top = bannerMargin - panelY;
    View()->placement = {{0, 0}, {1, 0}, {bannerMargin, top}, {-bannerMargin, top + bannerHeight}, 600};
}

void NotificationView::BuildView(ui::Widget& root) {
    panel = &root.AddChild<ui::Button>("Panel");
    panel->background = engine::Color{0.15f, 0.18f, 0.24f, 0.95f};
    // The button's own label gives way to the three texts added below.
    panel->GetLabel().SetActive(false);
    panel->onClick.Add([this] { Click(); });
    panel->onBeginDrag.Add([this](engine::Vector2 pointer) { BeginDrag(pointer); });
    panel->onDrag.Add([this](engine::Vector2 pointer) { Drag(pointer); });
    panel->onEndDrag.Add([this](engine::Vector2 pointer) { EndDrag(pointer); });
    Controls::Column(*panel, 2).padding = {12, 8, 12, 8};
    const auto addText = [this](std::string_view partName, float size) -> ui::Label& {
        auto& text = panel->AddChild<ui::Label>(partName);
        text.fontSize = size;
        text.color = engine::Color{1, 1, 1, 1};
        return text;
    };
    // Outside text, shown as written.
    gameText = &addText("Game", 13);
    subjectText = &addText("Subject", 16);
    messageText = &addText("Message", 14);
    // A notification presented before the view was built found no labels. Presenting it again
    // fills them, and sets "show" once more.
    if (currentNotification) {
        Present(*currentNotification);
    }
    Place();
}

} // namespace talemoot
