#include "screens/common/ScreenView.h"

#include "ui/Canvas.h"
#include "ui/Widget.h"

#include <utility>

namespace talemoot {

ScreenView::ScreenView(std::string objectName)
    : SceneObject(std::move(objectName)) {}

ui::Widget& ScreenView::AttachView(ui::Widget& host) {
    if (root != nullptr) {
        return *root;
    }
    root = &host.AddChild(Name());
    root->SetActive(ActiveSelf());
    BuildView(*root);
    // The frame update tells of the tree's own visibility: hidden with an ancestor, or shown again.
    root->onBecameHidden.Add([this] { shownNow = false; });
    root->onBecameVisible.Add([this] {
        if (ActiveSelf() && !shownNow) {
            Shown();
        }
    });
    return *root;
}

ui::Canvas* ScreenView::GetCanvas() const {
    ui::Widget* top = root;
    while (top != nullptr && top->Parent() != nullptr) {
        top = top->Parent();
    }
    return dynamic_cast<ui::Canvas*>(top);
}

void ScreenView::ActiveChanged() {
    if (root != nullptr) {
        root->SetActive(ActiveSelf());
    }
    if (ActiveSelf()) {
        Shown();
    } else {
        shownNow = false;
    }
}

void ScreenView::Shown() {
    shownNow = true;
    OnShown();
}

} // namespace talemoot
