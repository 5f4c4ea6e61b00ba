#pragma once

#include "ui/Widget.h"

namespace talemoot::ui {

// Shows part of a tall content through a viewport that fills the view. The content ("Viewport/
// Content") spans the viewport's width from its top and grows to its preferred height; its rows go
// under it.
class ScrollView : public Widget {
public:
    ScrollView();

    Widget& Viewport() const;
    Widget& Content() const { return *content; }

    // 0 shows the top of the content, 1 its bottom.
    float VerticalPosition() const { return verticalPosition; }
    void SetVerticalPosition(float position);
    void ScrollToBottom() { SetVerticalPosition(1); }
    // User input: moves the content up by canvas units (down when negative), as far as it goes.
    void ScrollBy(float units);
    // How much taller than the viewport the content was at the last layout.
    float Overflow() const;

    // The content's height as its owner sets it, in place of what its children need: a view that
    // lays out only the rows in sight still scrolls over all of them.
    void SetContentHeight(float height) { content->sizeHints.preferredHeight = height; }
    // Content shorter than the viewport sits at the viewport's bottom rather than its top.
    bool anchoredAtBottom = false;
    // How far the content's bottom lies below the viewport's bottom, as a position anchored at the
    // bottom: 0 at the bottom, negative when scrolled up.
    float BottomAnchoredY() const { return -(1 - verticalPosition) * Overflow(); }
    // The position changed: by the user, or set.
    CallbackList<> onPositionChanged;

private:
    class ScrolledViewport;

    ScrolledViewport* viewport;
    Widget* content;
    float verticalPosition{0};
};

} // namespace talemoot::ui
