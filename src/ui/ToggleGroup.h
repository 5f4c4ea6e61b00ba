#pragma once

#include <vector>

namespace talemoot::ui {

class Toggle;

// Toggles of which at most one is on. A tap on a member turns it on and the others off; a tap on the
// one that is on keeps it on. Setting a member (Toggle::SetIsOn) raises no event: setting one on
// turns the others off, and setting the one that is on off leaves none on.
class ToggleGroup {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup&) = delete;
    ToggleGroup& operator=(const ToggleGroup&) = delete;

    const std::vector<Toggle*>& Toggles() const { return members; }
    // The member that is on, if any.
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    // Turns every member but the one given off, without events; returns those it turned off.
    std::vector<Toggle*> TurnOthersOff(const Toggle& kept);

    std::vector<Toggle*> members;
};

} // namespace talemoot::ui
