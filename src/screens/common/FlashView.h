#pragma once

#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

namespace ui {
class Image;
class Label;
class Widget;
} // namespace ui

// A short notice over the screen: shown fully for showDuration, faded out over fadeDuration, then
// hidden. A new notice cuts the running one and starts again from full visibility.
class FlashView : public engine::SceneObject, public engine::Singleton<FlashView> {
public:
    FlashView();

    // Reports "FlashView not found" when there is no notice view. The message is shown whole.
    static void Flash(std::string_view message);

    float showDuration{2.0f};
    float fadeDuration{0.5f};
    float backgroundStartAlpha{0.8f};

    const std::string& Text() const { return text; }
    float TextAlpha() const { return textAlpha; }
    float BackgroundAlpha() const { return backgroundAlpha; }
    // Every notice shown, oldest first; the last is the one on screen.
    const std::vector<std::string>& Messages() const { return messages; }

    // Builds the notice under host ("Flash": a bar near the bottom with "Message" in it) that shows
    // what the view shows. Once only; the host outlives the view. It takes no input.
    ui::Widget& AttachView(ui::Widget& host);

protected:
    void ActiveChanged() override;

private:
    void DoFlash(std::string_view message);
    engine::Routine PlayFlash();
    void SetAlpha(float fraction);

    std::string text;
    float textAlpha{0};
    float backgroundAlpha{0};
    std::vector<std::string> messages;
    engine::RoutineHandle flash;

    ui::Image* background = nullptr;
    ui::Label* messageLabel = nullptr;
};

} // namespace talemoot
