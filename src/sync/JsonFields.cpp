/*
 * Reads typed members out of parsed simdjson objects and writes strings as JSON text. The readers
 * share one pattern: Member sorts out absent values, a simdjson getter checks the type, and the
 * field is assigned only once the checks have passed, so a failed read leaves it untouched. The
 * getters return an error code that is true on failure, so a condition that holds means the read
 * went wrong. AppendText is the quick way beside Dump for single strings.
 */
#include "sync/JsonFields.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace talemoot::JsonFields {
namespace {

// The bytes a text cannot be written with as they are: control characters, '"' and '\\', and
// every byte beyond ASCII.
constexpr std::array<bool, 256> needsLook = [] {
    std::array<bool, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
    }
    return table;
}();

// Returns false so that a reader can set the problem and fail in one statement. Key "log_id" with
// type "a 32-bit integer" gives "log_id is not a 32-bit integer".
bool Mistyped(std::string_view key, std::string_view type, std::string& problem) {
    problem = std::string(key) + " is not " + std::string(type);
    return false;
}

bool ReadInteger(const simdjson::dom::object& object, std::string_view key, int64_t& field,
                 std::string_view type, std::string& problem) {
    const auto member = Member(object, key);
    int64_t number = 0;
    // get_int64 refuses a fraction such as 1.5 and an integer beyond 64 bits, not only other
    // types.
    if (member && member->get_int64().get(number)) {
        return Mistyped(key, type, problem);
    }
    if (member) {
        field = number;
    }
    return true;
}

} // namespace

std::optional<simdjson::dom::element> Member(const simdjson::dom::object& object, std::string_view key) {
    simdjson::dom::element member;
    // A missing key makes get return an error, so is_null is asked only of a member that was
    // filled in.
    if (object[key].get(member) || member.is_null()) {
        return std::nullopt;
    }
    return member;
}

bool Read(const simdjson::dom::object& object, std::string_view key, std::string& field,
          std::string& problem) {
    const auto member = Member(object, key);
    std::string_view text;
    if (member && member->get_string().get(text)) {
        return Mistyped(key, "a text", problem);
    }
    if (member) {
        // The view points into the parser's buffers, which the next parse reuses, so the text is
        // copied out.
        field = std::string(text);
    }
    return true;
}

bool Read(const simdjson::dom::object& object, std::string_view key, int64_t& field, std::string& problem) {
    return ReadInteger(object, key, field, "a 64-bit integer", problem);
}

bool Read(const simdjson::dom::object& object, std::string_view key, int32_t& field, std::string& problem) {
    // Starts from the field's own value, so that an absent member passes the range test below and
    // is written back unchanged.
    int64_t number = field;
    if (!ReadInteger(object, key, number, "a 32-bit integer", problem)) {
        return false;
    }
    // 2147483648 reads well as 64 bits but fails here, where the cast would turn it into another
    // number.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        return Mistyped(key, "a 32-bit integer", problem);
    }
    field = static_cast<int32_t>(number);
    return true;
}

bool Read(const simdjson::dom::object& object, std::string_view key, bool& field, std::string& problem) {
    const auto member = Member(object, key);
    bool flag = false;
    if (member && member->get_bool().get(flag)) {
        return Mistyped(key, "true or false", problem);
    }
    if (member) {
        field = flag;
    }
    return true;
}

bool Read(const simdjson::dom::object& object, std::string_view key, float& field, std::string& problem) {
    const auto member = Member(object, key);
    double number = 0;
    if (member && member->get_double().get(number)) {
        return Mistyped(key, "a number", problem);
    }
    if (!member) {
        return true;
    }
    // Written as a range that must hold, so that a NaN would fail it too. 1e39 is a valid double
    // but lies beyond the largest float, about 3.4e38.
    if (!(number >= -std::numeric_limits<float>::max() && number <= std::numeric_limits<float>::max())) {
        return Mistyped(key, "a float", problem);
    }
    field = static_cast<float>(number);
    return true;
}

bool AsObject(const simdjson::dom::element& element, simdjson::dom::object& object, std::string& problem) {
    if (element.get_object().get(object)) {
        problem = "not an object";
        return false;
    }
    return true;
}

std::string Dump(const nlohmann::ordered_json& value) {
    // -1 asks for no line breaks or indentation, and false leaves characters beyond ASCII
    // unescaped.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AppendText(std::string& out, std::string_view text) {
    // Most texts hold no byte that needs a look, found in one pass and copied whole.
    std::size_t first = 0;
    // Goes through unsigned char because plain char may be signed, and a byte such as 0xC3 would
    // then give a negative index.
    while (first < text.size() && !needsLook[static_cast<unsigned char>(text[first])]) {
        ++first;
    }
    if (first == text.size()) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // Beyond ASCII the library's writer decides what is UTF-8 and what it replaces.
    if (std::any_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        out += Dump(nlohmann::ordered_json(std::string(text)));
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Start of the run not yet copied. For a"b the quote at 1 copies the a, writes its escape and
    // sets plain to 2; the append after the loop adds the b.
    std::size_t plain = 0;
    for (std::size_t at = first; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c != '"' && c != '\\') {
            continue;
        }
        out.append(text, plain, at - plain);
        plain = at + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out.append(text, plain, text.size() - plain);
    out += '"';
}

} // namespace talemoot::JsonFields
