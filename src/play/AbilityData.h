#pragma once

#include <string>
#include <utility>

namespace talemoot {

// The record of one feature: a class, race or monster feature is one such object, shared by
// every creature that has it, so the object itself is the feature's identity and records are
// compared by address, never copied.
class AbilityData {
public:
    explicit AbilityData(std::string recordName, std::string rulesText = {}, bool listed = true)
        : name{std::move(recordName)}
        , description{std::move(rulesText)}
        , shown{listed} {}
    virtual ~AbilityData() = default;
    AbilityData(const AbilityData&) = delete;
    AbilityData& operator=(const AbilityData&) = delete;

    std::string name;
    // The full rules text.
    std::string description;
    // Whether the feature shows in a creature's list of abilities.
    bool shown = true;
};

} // namespace talemoot
