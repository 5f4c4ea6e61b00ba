#pragma once

#include "ui/Geometry.h"

#include <vector>

namespace talemoot::ui {

class Widget;

// How a layout group spaces, aligns and stretches its children.
struct LayoutSettings {
    Insets padding;
    float spacing = 0;
    Alignment childAlignment = Alignment::upperLeft;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    friend bool operator==(const LayoutSettings&, const LayoutSettings&) = default;
};

// Places the active children of its widget one after another and sizes them: each gets its
// preferred size (at least its minimum); a force-expand flag stretches the children to fill the
// room on that axis. The group's preferred size is what its children need.
class LayoutGroup : public LayoutSettings {
public:
    virtual ~LayoutGroup() = default;

    virtual float PreferredWidth(const Widget& owner) const = 0;
    virtual float PreferredHeight(const Widget& owner, float width) const = 0;
    virtual void Arrange(Widget& owner) const = 0;

protected:
    static std::vector<Widget*> LaidOutChildren(const Widget& owner);
    float Gaps(std::size_t count) const;
};

// Children stacked from the top down.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float PreferredWidth(const Widget& owner) const override;
    float PreferredHeight(const Widget& owner, float width) const override;
    void Arrange(Widget& owner) const override;

private:
    std::vector<float> ChildWidths(const std::vector<Widget*>& children, float innerWidth) const;
};

// Children in a row from the left.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    float PreferredWidth(const Widget& owner) const override;
    float PreferredHeight(const Widget& owner, float width) const override;
    void Arrange(Widget& owner) const override;

private:
    std::vector<float> ChildWidths(const std::vector<Widget*>& children, float innerWidth) const;
};

// The last child, while shown, along the bottom at its preferred height, the full width; the others
// each fill the room above it (all of the room while the last one is hidden). What lies above a footer never
// runs under it, however tall the footer grows. Padding and spacing are not used.
class FooterLayoutGroup : public LayoutGroup {
public:
    float PreferredWidth(const Widget& owner) const override;
    float PreferredHeight(const Widget& owner, float width) const override;
    void Arrange(Widget& owner) const override;
};

} // namespace talemoot::ui
