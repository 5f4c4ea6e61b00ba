#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace talemoot {

// One key of a request address's query with its value as it stands.
struct QueryValue {
    std::string_view key;
    std::string_view value;
};

// The address with the keys added to its query in the order given, each value escaped:
// "?" before the first key of the address, "&" before every later one.
std::string WithQuery(std::string address, std::initializer_list<QueryValue> values);

} // namespace talemoot
