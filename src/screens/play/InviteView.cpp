/*
 * Shows the open game's invite code in a form and, on a phone, offers to share it. Show copies the
 * code from the game into the field and into code, from which each edit of the field is undone.
 * Share reads the game again instead of that copy, so it depends on a game being open, not on Show
 * having run.
 */
#include "screens/play/InviteView.h"

#include "platform/DeviceInfo.h"
#include "platform/ShareSheet.h"
#include "screens/common/Controls.h"
#include "screens/play/MenuForms.h"
#include "sync/APIWrapper.h"
#include "sync/Game.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"

namespace talemoot {

InviteView::InviteView(platform::ShareSheet& shareSheet, platform::DevicePlatform platform)
    : ScreenView("InviteView")
    , share(shareSheet)
    , phone(platform == platform::DevicePlatform::iPhone || platform == platform::DevicePlatform::android) {
    SetActive(false);
}

InviteView::~InviteView() = default;

void InviteView::Start() {
    hider.Watch(*this);
}

void InviteView::BuildView(ui::Widget& root) {
    const Controls::ModalForm form = Controls::AddModalForm(root);
    MenuForms::AddHeading(form.content, "Invite players");
    Controls::AddText(form.content, "Explanation")
        .SetText("Players join this game with its code, from their games list.");
    inviteCodeField = &form.content.AddChild<ui::TextField>("Code");
    inviteCodeField->fontSize = 24;
    inviteCodeField->alignment = ui::Alignment::middleCenter;
    inviteCodeField->sizeHints.minHeight = Controls::height;
    inviteCodeField->contentType = ui::ContentType::code;
    inviteCodeField->onTextEdited.Add([this](const std::string&) { inviteCodeField->SetText(code); });
    shareButton = &Controls::AddButton(form.content, "Share", "Share", [this] { Share(); });
    // The button is built on every device and merely left inactive off a phone, so shareButton is
    // set wherever the form was built.
    shareButton->SetActive(phone);
    Controls::AddButton(form.buttons, "Close", "Close", [this] { Hide(); });
}

void InviteView::Show() {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    // Without an open game or a built field the view stays as it was, hidden or showing its
    // earlier code.
    if (!game || !inviteCodeField) {
        return;
    }
    code = game->invite_code;
    inviteCodeField->SetText(code);
    hider.Watch(*this);
    SetActive(true);
}

void InviteView::Hide() {
    SetActive(false);
}

void InviteView::Share() {
    const std::shared_ptr<Game> game = MenuForms::OpenGame();
    if (!game) {
        return;
    }
    // Without the API wrapper the address is empty, and the text still goes out with the game
    // code.
    const std::string site = APIWrapper::instance ? APIWrapper::instance->ProductSiteUrl() : std::string();
    share.Share(shareTitle, shareTitle, ShareText(site, game->invite_code));
}

std::string InviteView::ShareText(std::string_view productSite, std::string_view inviteCode) {
    return "Join my game:  " + std::string(productSite) + "    \n\nGame code: " + std::string(inviteCode);
}

} // namespace talemoot
