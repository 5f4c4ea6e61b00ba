/*
 * Shows one passing notice at a time and fades it out frame by frame. The static Flash finds the
 * view and hands over to DoFlash, which sets the text, shows the view and starts PlayFlash afresh.
 * The routine drives both alphas through SetAlpha and hides the view at its end. The state is kept
 * in the view itself, so it runs with or without widgets, and AttachView copies that state into
 * them.
 */
#include "screens/common/FlashView.h"

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "sync/ErrorLogger.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/LayoutGroup.h"

namespace talemoot {

FlashView::FlashView()
    : SceneObject("FlashView") {
    SetActive(false);
}

void FlashView::Flash(std::string_view message) {
    if (engine::FindCached(instance) == nullptr) {
        ErrorLogger::Log("FlashView not found");
        return;
    }
    instance->DoFlash(message);
}

void FlashView::DoFlash(std::string_view message) {
    text = message;
    if (messageLabel != nullptr) {
        messageLabel->SetText(text);
    }
    SetActive(true);
    messages.emplace_back(message);
    // Without the stop, the earlier routine would go on fading and would hide the new notice too
    // soon.
    flash.Stop();
    flash = StartRoutine(PlayFlash());
}

engine::Routine FlashView::PlayFlash() {
    SetAlpha(1);
    const engine::Clock& clock = GetScene().GetClock();
    // The test includes zero, so even a hold of no length lasts one frame.
    for (float hold = showDuration; hold >= 0; hold -= clock.FrameDelta()) {
        co_await engine::NextFrame{};
    }
    for (float fade = fadeDuration; fade >= 0; fade -= clock.FrameDelta()) {
        // With a fade of 0.5 s and 0.25 s left, the text is at 0.5 and the background at 0.8 * 0.5
        // = 0.4. The check avoids dividing by zero when the fade has no length.
        SetAlpha(fadeDuration > 0 ? fade / fadeDuration : 0);
        co_await engine::NextFrame{};
    }
    // The last step of the loop usually stops a little above zero.
    SetAlpha(0);
    SetActive(false);
}

void FlashView::SetAlpha(float fraction) {
    textAlpha = fraction;
    backgroundAlpha = backgroundStartAlpha * fraction;
    // AttachView makes the label together with the background, so one check covers both.
    if (background != nullptr) {
        background->color.a = backgroundAlpha;
        messageLabel->color.a = textAlpha;
    }
}

ui::Widget& FlashView::AttachView(ui::Widget& host) {
    if (background != nullptr) {
        return *background;
    }
    background = &host.AddChild<ui::Image>("Flash");
    background->color = engine::Color{0.98f, 0.96f, 0.9f, backgroundAlpha};
    background->placement = {{0.5f, 1}, {0.5f, 1}, {-170, -120}, {170, -120}};
    background->fitter.verticalFit = ui::FitMode::preferredSize;
    auto& column = background->SetLayoutGroup<ui::VerticalLayoutGroup>();
    column.padding = {16, 12, 16, 12};
    column.childForceExpandWidth = true;
    messageLabel = &background->AddChild<ui::Label>("Message");
    messageLabel->fontSize = 16;
    messageLabel->alignment = ui::Alignment::middleCenter;
    messageLabel->SetText(text);
    // A notice may already be running when the widgets are made.
    background->SetActive(ActiveSelf());
    return *background;
}

void FlashView::ActiveChanged() {
    if (background != nullptr) {
        background->SetActive(ActiveSelf());
    }
}

} // namespace talemoot
