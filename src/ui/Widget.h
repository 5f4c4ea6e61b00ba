#pragma once

#include "engine/Vector.h"
#include "ui/ContentSizeFitter.h"
#include "ui/Geometry.h"
#include "ui/LayoutGroup.h"
#include "util/CallbackList.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot::ui {

class TextMetrics;

// Where a widget sits in its parent: anchors as fractions of the parent's rectangle ((0, 0) is its
// top-left corner), offsets added to the two anchored corners. The default fills the parent.
struct Placement {
    engine::Vector2 anchorMin{0, 0};
    engine::Vector2 anchorMax{1, 1};
    engine::Vector2 offsetMin{0, 0};
    engine::Vector2 offsetMax{0, 0};
};

// Sizes a widget asks of layout groups and fitters in place of its content's.
struct SizeHints {
    std::optional<float> minWidth;
    std::optional<float> minHeight;
    std::optional<float> preferredWidth;
    std::optional<float> preferredHeight;
};

// A widget of the retained screen tree: a name, whether it is shown, the children it owns and the
// rectangle the last layout pass gave it.
class Widget {
public:
    explicit Widget(bool shown = true)
        : active{shown} {}
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    bool IsActive() const { return active; }
    void SetActive(bool shown) { active = shown; }
    // Active, and so is every ancestor.
    bool IsActiveInHierarchy() const;

    const std::string& Name() const { return name; }
    // The names from the root down, joined by "/".
    std::string Path() const;
    Widget* Parent() const { return parent; }
    const std::vector<std::unique_ptr<Widget>>& Children() const { return children; }

    // Adds a child that this widget owns. A name a sibling already has gets "#2", "#3", ... so
    // that paths are unique; a widget keeps its name, and so its path, for its whole life.
    template <typename T = Widget, typename... Args> T& AddChild(std::string_view childName, Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *child;
        Adopt(std::move(child), childName);
        return added;
    }
    void RemoveChild(const Widget& child);
    // The descendant at a path relative to this widget ("Row/Label"), or null.
    Widget* FindDescendant(std::string_view relativePath) const;

    template <typename T> T& SetLayoutGroup() {
        auto group = std::make_unique<T>();
        T& set = *group;
        layoutGroup = std::move(group);
        return set;
    }
    LayoutGroup* GetLayoutGroup() const { return layoutGroup.get(); }

    Placement placement;
    SizeHints sizeHints;
    // While shown, the canvas refuses user input to every widget drawn under this one (earlier in tree
    // order, outside its subtree); what is drawn over it, like a dialog, still takes input.
    bool blocksInput = false;
    ContentSizeFitter fitter;

    // The rectangle of the last layout pass, in canvas units.
    const Rect& GetRect() const { return rect; }
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    float MinWidth() const { return sizeHints.minWidth.value_or(0.0f); }
    float MinHeight() const { return sizeHints.minHeight.value_or(0.0f); }

    // Lays the widget out by its placement in the parent's rectangle, then its subtree.
    void LayoutIn(const Rect& parentRect);
    // Gives the widget its rectangle (layout groups decide it) and lays out its subtree.
    void Place(const Rect& newRect);
    // Moves the laid-out subtree; scrolling uses it.
    void Translate(float dx, float dy);

    // Run by the canvas's frame update: once, the first time the widget is shown in an active
    // hierarchy, and then every time it becomes shown again.
    CallbackList<> onFirstActivated;
    CallbackList<> onBecameVisible;
    // Run by the frame update when a shown widget stops being shown (it or an ancestor was hidden).
    CallbackList<> onBecameHidden;
    void DispatchVisibility(bool parentVisible);

    // The text metrics of the canvas this widget is in, or null outside a canvas.
    virtual const TextMetrics* Metrics() const;

protected:
    void SetRootName(std::string_view rootName);
    virtual float ContentWidth() const;
    virtual float ContentHeight(float width) const;
    // Runs once the widget's rectangle is final, before its children are laid out.
    virtual void OnLayout() {}
    virtual void ArrangeChildren();

private:
    void Adopt(std::unique_ptr<Widget> child, std::string_view childName);
    std::string UniqueChildName(std::string_view childName) const;
    Widget* Child(std::string_view childName) const;
    Rect Fitted(Rect anchored) const;

    bool active;
    bool wasVisible{false};
    bool everActivated{false};
    std::string name;
    Widget* parent{nullptr};
    std::vector<std::unique_ptr<Widget>> children;
    std::unique_ptr<LayoutGroup> layoutGroup;
    Rect rect;
};

} // namespace talemoot::ui
