/*
 * Scrolls by laying the content out higher by a share of its overflow. The position is a fraction
 * from 0 to 1, so it keeps its value when the content grows, while the distance it stands for
 * changes. Setting it only marks the viewport for layout: the rectangles move, and Overflow
 * follows, at the next pass.
 */
#include "ui/ScrollView.h"

#include <algorithm>

namespace talemoot::ui {

// Lays the content out in a rectangle moved up by the scrolled part of its overflow.
class ScrollView::ScrolledViewport : public Widget {
public:
    // The view is still being constructed and has no content yet, so the reference is only stored
    // here.
    explicit ScrolledViewport(const ScrollView& owner)
        : view{owner} {}

    // The scroll position changed.
    void Scrolled() { MarkLayoutChanged(); }

protected:
    void ArrangeChildren() override {
        const Rect& room = GetRect();
        Widget& content = view.Content();
        const float height = content.PreferredHeight(room.width);
        // Content of 300 in a room of 100 overflows by 200, and position 0.5 moves it up by 100.
        // Content of 40 anchored at the bottom gives -60, which moves it down by 60.
        const float overflow = std::max(0.0f, height - room.height);
        // Short content at the bottom lies as far down as it is short.
        const float scrolled = view.anchoredAtBottom && overflow == 0 ? height - room.height
                                                                      : view.VerticalPosition() * overflow;
        for (const auto& child : Children()) {
            child->LayoutIn(child.get() == &content ? Rect{room.x, room.y - scrolled, room.width, room.height}
                                                    : room);
        }
    }

private:
    const ScrollView& view;
};

ScrollView::ScrollView()
    : viewport{&AddChild<ScrolledViewport>("Viewport", *this)}
    , content{&viewport->AddChild("Content")} {
    content->placement.anchorMax = {1, 0};
    content->fitter.verticalFit = FitMode::preferredSize;
}

Widget& ScrollView::Viewport() const {
    return *viewport;
}

void ScrollView::SetVerticalPosition(float position) {
    const float clamped = std::clamp(position, 0.0f, 1.0f);
    // Setting the same position again, or pushing past an end already reached, neither lays out
    // nor runs the callbacks.
    if (clamped != verticalPosition) {
        verticalPosition = clamped;
        viewport->Scrolled();
        onPositionChanged.Run();
    }
}

void ScrollView::ScrollBy(float units) {
    const float overflow = Overflow();
    // Without overflow there is nothing to scroll and the division would be by zero. With an
    // overflow of 200, 20 units move the position by 0.1.
    if (overflow > 0) {
        SetVerticalPosition(verticalPosition + units / overflow);
    }
}

float ScrollView::Overflow() const {
    return std::max(0.0f, content->GetRect().height - viewport->GetRect().height);
}

} // namespace talemoot::ui
