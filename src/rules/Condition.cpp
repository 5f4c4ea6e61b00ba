/*
 * Turns conditions into record text and back. Writing joins the member names with commas, and
 * reading matches each piece to a name whatever its case. ValidateConditions runs both ways in
 * turn to test a text.
 */
#include "rules/Condition.h"

#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"
#include "util/TextSplit.h"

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
    // An absent key gives no value and no report, which keeps it apart from a stored empty list,
    // read as an empty set.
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
    for (const std::string_view part : PiecesAt(text, ',')) {
        const auto condition = EnumFromNameIgnoringCase<Condition>(part);
        // One unknown name rejects the whole list: "prone,foo" gives no value, not a set with
        // prone.
        if (!condition) {
            Report("parsing condition list failed: " + std::string(text));
            return std::nullopt;
        }
        conditions.Insert(*condition);
    }
    return conditions;
}

bool ChangeData::ValidateConditions(std::string_view text) {
    const auto conditions = ParseConditions(text);
    // Stricter than parsing: "Prone" parses, but is written back as "prone", so it fails here.
    return conditions && OutputConditions(*conditions) == text;
}

} // namespace talemoot
