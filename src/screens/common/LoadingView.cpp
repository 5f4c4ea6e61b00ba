/*
 * Puts a dimming cover with a message over the screen through static calls that act on one view.
 * Show looks the view up and remembers it in found, and the other static calls use only what Show
 * has found. SetShown keeps message, label, view and cover in step, so showing and hiding have to
 * go through it: a bare SetActive on the view would leave the cover unchanged.
 */
#include "screens/common/LoadingView.h"

#include "engine/Color.h"
#include "engine/Scene.h"
#include "sync/ErrorLogger.h"
#include "ui/Image.h"
#include "ui/Label.h"

namespace talemoot {

LoadingView::LoadingView()
    : SceneObject("Loading") {
    SetActive(false);
}

LoadingView::~LoadingView() {
    // Cleared only by the view it points to, so that destroying another one does not lose it.
    if (found == this) {
        found = nullptr;
    }
}

void LoadingView::Show(std::string_view waitingFor) {
    if (engine::FindCached(found) == nullptr) {
        ErrorLogger::Log("no Loading found");
        return;
    }
    found->SetShown(true, waitingFor);
}

void LoadingView::Hide() {
    // Before the first successful Show there is nothing to hide, and no search is made. The old
    // message is passed back in so that WaitingFor can still tell it.
    if (found) {
        found->SetShown(false, found->message);
    }
}

bool LoadingView::Showing() {
    return found && found->ActiveSelf();
}

std::string LoadingView::WaitingFor() {
    return found ? found->message : std::string();
}

ui::Widget& LoadingView::AttachView(ui::Widget& host) {
    // A later call returns the existing cover and ignores its host.
    if (cover == nullptr) {
        auto& image = host.AddChild<ui::Image>("Loading");
        image.color = engine::Color{0, 0, 0, 0.6f};
        image.blocksInput = true;
        cover = &image;
        // Set before the cover shows, so its first frame already says what it waits for.
        auto& text = image.AddChild<ui::Label>("Message");
        text.placement = {{0, 0.5f}, {1, 0.5f}, {24, -60}, {-24, 60}};
        text.alignment = ui::Alignment::middleCenter;
        text.fontSize = 18;
        text.color = engine::Color{1, 1, 1, 1};
        text.SetText(message);
        messageText = &text;
        // Show may have been called before there was a cover.
        cover->SetActive(ActiveSelf());
    }
    return *cover;
}

void LoadingView::SetShown(bool shown, std::string_view waitingFor) {
    message = waitingFor;
    if (messageText != nullptr) {
        messageText->SetText(message);
    }
    SetActive(shown);
    if (cover != nullptr) {
        cover->SetActive(shown);
    }
}

} // namespace talemoot
