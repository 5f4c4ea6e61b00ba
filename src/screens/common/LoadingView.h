#pragma once

#include "engine/SceneObject.h"

namespace talemoot {

namespace ui {
class Widget;
}

// The full-screen loading cover. It is looked up on first use among all
// objects, hidden ones included. No counting: one Hide undoes any number of Shows.
class LoadingView : public engine::SceneObject {
public:
    LoadingView();
    ~LoadingView() override;

    static void Show();
    static void Hide();
    static bool Showing();

    // Builds the cover under host ("Loading", filling it) that takes all input while shown. Once only;
    // the host outlives the view.
    ui::Widget& AttachView(ui::Widget& host);

private:
    void SetShown(bool shown);

    static inline LoadingView* found = nullptr;
    ui::Widget* cover = nullptr;
};

} // namespace talemoot
