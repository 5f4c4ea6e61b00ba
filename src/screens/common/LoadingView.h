#pragma once

#include "engine/SceneObject.h"

#include <string>
#include <string_view>

namespace talemoot {

namespace ui {
class Label;
class Widget;
} // namespace ui

// The full-screen loading cover. It is looked up on first use among all objects, hidden ones
// included. No counting: one Hide undoes any number of Shows.
class LoadingView : public engine::SceneObject {
public:
    LoadingView();
    ~LoadingView() override;

    // Shows the cover saying what the app waits for, in plain words ("Signing in..."); a later
    // Show while it is up says what is waited for now.
    static void Show(std::string_view waitingFor);
    static void Hide();
    static bool Showing();
    // What the cover says, while it shows or last showed.
    static std::string WaitingFor();

    // Builds the cover under host ("Loading", filling it, with its text at "Loading/Message") that
    // takes all input while shown. Once only; the host outlives the view.
    ui::Widget& AttachView(ui::Widget& host);

private:
    void SetShown(bool shown, std::string_view waitingFor);

    static inline LoadingView* found = nullptr;
    std::string message;
    ui::Widget* cover = nullptr;
    ui::Label* messageText = nullptr;
};

} // namespace talemoot
