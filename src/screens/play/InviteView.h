#pragma once

#include "engine/Singleton.h"
#include "screens/common/ScreenView.h"
#include "screens/play/HideOnDisconnect.h"

#include <string>
#include <string_view>

namespace talemoot {

namespace platform {
class ShareSheet;
enum class DevicePlatform;
} // namespace platform

namespace ui {
class Button;
class TextField;
class Widget;
} // namespace ui

// The open game's invite code, for others to join with, and on a phone the button that sends it
// through the device's share sheet.
// Paths under its root "InviteView": "Panel/Body/Viewport/Content/" then "Code", "Share";
// "Panel/Buttons/Close".
class InviteView : public ScreenView, public engine::Singleton<InviteView> {
public:
    static constexpr std::string_view shareTitle = "Talemoot - Join Code";

    InviteView(platform::ShareSheet& shareSheet, platform::DevicePlatform platform);
    ~InviteView() override;

    // Shows the open game's code.
    void Show();
    void Hide();
    // Hands the share sheet the code with the product's web address.
    void Share();

    // The text Share hands on.
    static std::string ShareText(std::string_view productSite, std::string_view inviteCode);

    ui::Button* shareButton = nullptr;
    ui::TextField* inviteCodeField = nullptr;

protected:
    void Start() override;
    void BuildView(ui::Widget& root) override;

private:
    platform::ShareSheet& share;
    bool phone = false;
    // The code shown, which an edit of the field puts back: the field is there to copy it from.
    std::string code;
    HideOnDisconnect hider;
};

} // namespace talemoot
