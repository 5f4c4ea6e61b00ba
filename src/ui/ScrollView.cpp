#include "ui/ScrollView.h"

#include <algorithm>

namespace talemoot::ui {

ScrollView::ScrollView()
    : viewport{&AddChild("Viewport")}
    , content{&viewport->AddChild("Content")} {
    content->placement.anchorMax = {1, 0};
    content->fitter.verticalFit = FitMode::preferredSize;
}

void ScrollView::SetVerticalPosition(float position) {
    verticalPosition = std::clamp(position, 0.0f, 1.0f);
}

void ScrollView::ScrollBy(float units) {
    const float overflow = Overflow();
    if (overflow > 0) {
        SetVerticalPosition(verticalPosition + units / overflow);
    }
}

float ScrollView::Overflow() const {
    return std::max(0.0f, content->GetRect().height - viewport->GetRect().height);
}

void ScrollView::ArrangeChildren() {
    Widget::ArrangeChildren();
    content->Translate(0, -verticalPosition * Overflow());
}

} // namespace talemoot::ui
