#include "rules/Condition.h"

#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"

#include <string>

namespace talemoot {

// Conditions in change records.

void ChangeData::Set(std::string_view key, const OrderedSet<Condition>& conditions) {
    StoreText(key, OutputConditions(conditions));
}

std::optional<Condition> ChangeData::GetCondition(std::string_view key) const {
    return ReadOrReport(key, EnumFromNameIgnoringCase<Condition>,
                        ChangeDataCodec::TextReport("parsing condition failed: "));
}

std::optional<OrderedSet<Condition>> ChangeData::GetConditions(std::string_view key) const {
    const std::string* text = Value(key);
    return text == nullptr ? std::nullopt : ParseConditions(*text);
}

std::string ChangeData::OutputConditions(const OrderedSet<Condition>& conditions) {
    return ChangeDataCodec::JoinOrNone(conditions, ",",
                                       [](Condition condition) { return EnumName(condition); });
}

std::optional<OrderedSet<Condition>> ChangeData::ParseConditions(std::string_view text) {
    OrderedSet<Condition> conditions;
    if (text == ChangeDataCodec::emptyList) {
        return conditions;
    }
    // Piece by piece between the commas, empty pieces included, with no list of the pieces.
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const auto condition = EnumFromNameIgnoringCase<Condition>(text.substr(start, comma - start));
        if (!condition) {
            Report("parsing condition list failed: " + std::string(text));
            return std::nullopt;
        }
        conditions.Insert(*condition);
        if (comma == std::string_view::npos) {
            return conditions;
        }
        start = comma + 1;
    }
}

bool ChangeData::ValidateConditions(std::string_view text) {
    const auto conditions = ParseConditions(text);
    return conditions && OutputConditions(*conditions) == text;
}

} // namespace talemoot
