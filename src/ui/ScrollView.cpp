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

void ScrollView::ArrangeChildren() {
    Widget::ArrangeChildren();
    const float overflow = std::max(0.0f, content->GetRect().height - viewport->GetRect().height);
    content->Translate(0, -verticalPosition * overflow);
}

} // namespace talemoot::ui
