#pragma once

#include "sync/ChangeData.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace talemoot::testing {

// A record as one JSON object of its keys in their order, so that a test compares whole records.
inline std::string Flat(const ChangeData& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& prop : record.GetProperties()) {
        object[prop.key] = prop.value.value_or("");
    }
    return object.dump();
}

inline std::vector<std::string> Flat(const std::vector<ChangeData>& records) {
    std::vector<std::string> texts;
    for (const ChangeData& record : records) {
        texts.push_back(Flat(record));
    }
    return texts;
}

} // namespace talemoot::testing
