/*
 * Walks a laid-out widget tree from the given widget down and gathers one text per fault, so an
 * empty list means none was found. An inactive widget ends its branch, children included. The
 * canvas supplies both the bounds and the text metrics, so it must be the one the tree was laid
 * out on.
 */
#pragma once

#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/TextMetrics.h"
#include "ui/Widget.h"

#include <cstddef>
#include <string>
#include <vector>

namespace talemoot::testing {

// What a user would see wrong in the shown part of a laid-out tree: a widget that sticks out of the
// canvas, siblings of one layout group on top of each other, a text cut on either axis.
inline std::vector<std::string> LayoutFaults(const ui::Widget& widget, const ui::Canvas& canvas) {
    std::vector<std::string> faults;
    if (!widget.IsActive()) {
        return faults;
    }
    // Absorbs rounding in the layout: on a canvas 390 wide, a right edge at 390.5 passes and one
    // at 391 is reported.
    constexpr float slack = 0.5f;
    const ui::Rect& rect = widget.GetRect();
    const auto size = canvas.Size();
    if (rect.xMin() < -slack || rect.yMin() < -slack || rect.xMax() > size.x + slack ||
        rect.yMax() > size.y + slack) {
        faults.push_back(widget.Path() + " is outside the canvas");
    }
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) {
        const ui::TextMetrics& metrics = *canvas.Metrics();
        for (const std::string& line : label->Lines()) {
            if (metrics.Width(line, label->fontSize) > rect.width + slack) {
                faults.push_back(widget.Path() + " cuts the line: " + line);
            }
        }
        // Three lines of height 20 need 60, so a rect 59.5 high passes and one 59 high is
        // reported.
        if (static_cast<float>(label->Lines().size()) * metrics.LineHeight(label->fontSize) >
            rect.height + slack) {
            faults.push_back(widget.Path() + " cuts its text");
        }
    }
    const auto& children = widget.Children();
    // Starting j after i reports a pair once. Without a layout group the children may lie over
    // each other.
    for (std::size_t i = 0; widget.GetLayoutGroup() != nullptr && i < children.size(); ++i) {
        for (std::size_t j = i + 1; j < children.size(); ++j) {
            const ui::Rect& a = children[i]->GetRect();
            const ui::Rect& b = children[j]->GetRect();
            if (children[i]->IsActive() && children[j]->IsActive() && a.xMin() < b.xMax() - slack &&
                b.xMin() < a.xMax() - slack && a.yMin() < b.yMax() - slack && b.yMin() < a.yMax() - slack) {
                faults.push_back(children[i]->Path() + " overlaps " + children[j]->Path());
            }
        }
    }
    for (const auto& child : children) {
        const auto inner = LayoutFaults(*child, canvas);
        faults.insert(faults.end(), inner.begin(), inner.end());
    }
    return faults;
}

} // namespace talemoot::testing
