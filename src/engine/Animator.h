#pragma once

#include "engine/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace talemoot::engine {

// An object's animation controller: named flags that hold a pose, and triggers that start a
// clip once. The board draws nothing yet, so a trigger stays set until the clip takes it.
class Animator : public ComponentOf<Animator> {
public:
    std::string_view TypeName() const override { return "Animator"; }

    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool TriggerSet(std::string_view name) const;
    // Takes a set trigger, as a clip starts on it; false when it was not set.
    bool ConsumeTrigger(std::string_view name);

private:
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, bool, std::less<>> triggers;
};

} // namespace talemoot::engine
