/*
 * Mirrors the reporter's unread count in widgets and the menu button. The constructor subscribes
 * Show and Clear, and the destructor removes both because their handlers capture this. The public
 * widget lists are read at each event, so a widget added later joins in at the next one.
 */
#include "screens/common/ErrorBadges.h"

#include "screens/common/MenuButton.h"
#include "sync/ErrorLogger.h"
#include "ui/Label.h"
#include "util/NumberText.h"

#include <string>

namespace talemoot {

ErrorBadges::ErrorBadges(ErrorLogger& errorReporter)
    : reporter(errorReporter)
    , shownToken(reporter.countsShown.Add([this](std::int32_t unreadCount) { Show(unreadCount); }))
    , clearedToken(reporter.countsCleared.Add([this] { Clear(); })) {}

ErrorBadges::~ErrorBadges() {
    reporter.countsShown.Remove(shownToken);
    reporter.countsCleared.Remove(clearedToken);
}

void ErrorBadges::Show(std::int32_t unreadCount) {
    for (ui::Widget* button : errorButtons) {
        button->SetActive(true);
    }
    for (ui::Widget* notification : errorNotifications) {
        notification->SetActive(true);
    }
    const std::string count = NumberText::Format(unreadCount);
    for (ui::Label* label : errorCounts) {
        label->SetText(count);
    }
    if (MenuButton::instance) {
        MenuButton::instance->ShowErrorNotification();
    }
}

// Leaves errorButtons visible, so the log can still be opened after its errors are read.
void ErrorBadges::Clear() {
    if (MenuButton::instance) {
        MenuButton::instance->ClearErrorNotification();
    }
    for (ui::Widget* notification : errorNotifications) {
        notification->SetActive(false);
    }
}

} // namespace talemoot
