#pragma once

#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "sync/Notification.h"

#include <deque>

namespace talemoot {

// The in-app banner: push messages shown one at a time, oldest first.
class NotificationView : public engine::SceneObject, public engine::Singleton<NotificationView> {
public:
    NotificationView()
        : SceneObject("NotificationView") {}

    void Show(Notification notification);
    // The message on the banner, or null; queued messages of the game now open are dropped.
    const Notification* Current();
    // The banner closes; the next message comes.
    void Dismiss();

    std::deque<Notification> queue;
};

} // namespace talemoot
