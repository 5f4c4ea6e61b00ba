/*
 * Queues pushed messages and filters them on reading, not on arrival, so a message whose game is
 * opened while it waits is still dropped.
 */
#include "screens/common/NotificationView.h"

#include "play/PlayManager.h"
#include "sync/Game.h"

#include <utility>

namespace talemoot {
namespace {

bool OfOpenGame(const Notification& notification) {
    const PlayManager* play = PlayManager::instance;
    return play && play->currentGame && notification.game_id == play->currentGame->id;
}

} // namespace

void NotificationView::Show(Notification notification) {
    queue.push_back(std::move(notification));
}

// The pointer is into the queue and dies when its message is popped.
const Notification* NotificationView::Current() {
    while (!queue.empty() && OfOpenGame(queue.front())) {
        queue.pop_front();
    }
    return queue.empty() ? nullptr : &queue.front();
}

// Current drops skipped messages first, so the pop takes the one on show.
void NotificationView::Dismiss() {
    if (Current()) {
        queue.pop_front();
    }
}

} // namespace talemoot
