#pragma once

namespace talemoot::ui {

// How a widget's own size follows its content, on one axis.
enum class FitMode { unconstrained, minSize, preferredSize };

// Sizes a widget to its content. The anchored top-left corner stays where it is; a widget placed by
// its parent's layout group is sized by the group instead.
struct ContentSizeFitter {
    FitMode horizontalFit = FitMode::unconstrained;
    FitMode verticalFit = FitMode::unconstrained;

    friend bool operator==(const ContentSizeFitter&, const ContentSizeFitter&) = default;
};

} // namespace talemoot::ui
