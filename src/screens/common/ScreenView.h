#pragma once

#include "engine/SceneObject.h"
#include "util/CallbackList.h"

#include <string>

namespace talemoot {

namespace ui {
class Canvas;
class Widget;
} // namespace ui

// A screen object with a widget tree of its own. The tree is shown while the object is active; the
// object hears when it is shown: at once when it is activated, and again when its tree comes back on
// screen after an ancestor widget was hidden (the lobby layer after a game closed, say).
class ScreenView : public engine::SceneObject {
public:
    explicit ScreenView(std::string objectName);
    ~ScreenView() override;

    // Builds the tree under host, once: a widget named after the object, filling host unless
    // BuildView places it otherwise. The host outlives the view. Gives the tree's root.
    ui::Widget& AttachView(ui::Widget& host);
    // The tree's root, or null before AttachView and once the tree is gone (its host was destroyed
    // first).
    ui::Widget* View() const { return viewRoot; }
    // The canvas the tree is in, or null (not attached, or attached outside a canvas).
    const ui::Canvas* GetCanvas() const;

protected:
    // Adds the view's widgets under root.
    virtual void BuildView(ui::Widget& root) = 0;
    // The view came on screen (see above). Not run again until it was hidden in between.
    virtual void OnShown() {}

    void ActiveChanged() override;

private:
    void Shown();

    ui::Widget* viewRoot = nullptr;
    CallbackList<>::Token destroyedToken = 0;
    bool shownNow = false;
};

} // namespace talemoot
