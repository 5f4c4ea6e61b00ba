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

private:
    class ScrolledViewport;

    ScrolledViewport* viewport;
    Widget* content;
    float verticalPosition{0};
};

} // namespace talemoot::ui
