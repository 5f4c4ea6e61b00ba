#include "screens/play/InviteView.h"

#include "platform/DeviceInfo.h"
#include "platform/ShareSheet.h"

namespace talemoot {

InviteView::InviteView(platform::ShareSheet& shareSheet, platform::DevicePlatform platform)
    : ScreenView("InviteView")
    , share(shareSheet)
    , phone(platform == platform::DevicePlatform::iPhone || platform == platform::DevicePlatform::android) {
    SetActive(false);
}

InviteView::~InviteView() = default;

void InviteView::Show() {
    SetActive(true);
}

void InviteView::Hide() {
    SetActive(false);
}

void InviteView::Share() {}

std::string InviteView::ShareText(std::string_view, std::string_view) {
    return {};
}

void InviteView::Start() {}

void InviteView::BuildView(ui::Widget&) {}

} // namespace talemoot
