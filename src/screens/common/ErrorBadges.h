#pragma once

#include "util/CallbackList.h"

#include <cstdint>
#include <vector>

namespace talemoot {

class ErrorLogger;
namespace ui {
class Label;
class Widget;
} // namespace ui

// What tells the user of unread errors: the buttons that open the error log (shown from the
// first error on), the notifications with their count labels (hidden again once the log is
// read) and the menu button's bubble. Follows the reporter's counts; the reporter must
// outlive it.
class ErrorBadges {
public:
    explicit ErrorBadges(ErrorLogger& reporter);
    ~ErrorBadges();
    ErrorBadges(const ErrorBadges&) = delete;
    ErrorBadges& operator=(const ErrorBadges&) = delete;

    std::vector<ui::Label*> errorCounts;
    std::vector<ui::Widget*> errorButtons;
    std::vector<ui::Widget*> errorNotifications;

private:
    void Show(std::int32_t unreadCount);
    void Clear();

    ErrorLogger& reporter;
    CallbackList<std::int32_t>::Token shownToken = 0;
    CallbackList<>::Token clearedToken = 0;
};

} // namespace talemoot
