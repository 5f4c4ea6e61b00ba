#pragma once

#include "engine/SceneObject.h"

namespace talemoot {

// The full-screen loading cover. It is looked up on first use among all
// objects, hidden ones included. No counting: one Hide undoes any number of Shows.
class LoadingView : public engine::SceneObject {
public:
    LoadingView();
    ~LoadingView() override;

    static void Show();
    static void Hide();
    static bool Showing();

private:
    static inline LoadingView* found = nullptr;
};

} // namespace talemoot
