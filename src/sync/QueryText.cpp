/*
 * Appends each key as it stands and each value escaped, so "list" with a=1 and b=2 becomes
 * "list?a=1&b=2".
 */
#include "sync/QueryText.h"

#include "platform/Url.h"

namespace talemoot {

std::string WithQuery(std::string address, std::initializer_list<QueryValue> values) {
    for (const QueryValue& value : values) {
        address += address.find('?') == std::string::npos ? '?' : '&';
        address.append(value.key).append("=").append(platform::EscapeUrlValue(value.value));
    }
    return address;
}

} // namespace talemoot
