#pragma once

namespace talemoot::ui {

// A widget of the retained screen tree; so far only whether it is shown.
class Widget {
public:
    explicit Widget(bool shown = true) : active{shown} {}
    virtual ~Widget() = default;

    bool IsActive() const { return active; }
    void SetActive(bool shown) { active = shown; }

private:
    bool active;
};

} // namespace talemoot::ui
