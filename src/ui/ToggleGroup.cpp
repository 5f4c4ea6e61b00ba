/*
 * Holds plain pointers to toggles it does not own; each toggle adds and removes itself through
 * SetGroup and its destructor.
 */
#include "ui/ToggleGroup.h"

#include "ui/Toggle.h"

#include <algorithm>

namespace talemoot::ui {

Toggle* ToggleGroup::ActiveToggle() const {
    const auto on = std::ranges::find_if(members, [](const Toggle* toggle) { return toggle->IsOn(); });
    return on == members.end() ? nullptr : *on;
}

void ToggleGroup::Add(Toggle& toggle) {
    if (std::ranges::find(members, &toggle) == members.end()) {
        members.push_back(&toggle);
    }
}

void ToggleGroup::Remove(Toggle& toggle) {
    std::erase(members, &toggle);
}

// Members already off are left out of the result, so Flip raises an event only for those that
// changed. The states change through SetOn, which runs no listener while the members are walked.
std::vector<Toggle*> ToggleGroup::TurnOthersOff(const Toggle& kept) {
    std::vector<Toggle*> turnedOff;
    for (Toggle* toggle : members) {
        if (toggle != &kept && toggle->IsOn()) {
            toggle->SetOn(false);
            turnedOff.push_back(toggle);
        }
    }
    return turnedOff;
}

} // namespace talemoot::ui
