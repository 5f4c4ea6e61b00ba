/*
 * Stores a list of colours as one text and reads it back, with "none" standing for the empty list
 * so that it stays distinct from an absent key.
 */
#include "engine/Color.h"
#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"
#include "util/ColorExtension.h"
#include "util/TextSplit.h"

namespace talemoot {

// Colours in change records: each colour's text joined by ";".

void ChangeData::Set(std::string_view key, const std::vector<engine::Color>& colors) {
    StoreText(key, ChangeDataCodec::JoinOrNone(colors, ";", &ColorExtension::Serialize));
}

std::optional<std::vector<engine::Color>> ChangeData::GetColors(std::string_view key) const {
    const std::string* text = Value(key);
    if (text == nullptr) {
        return std::nullopt;
    }
    std::vector<engine::Color> colors;
    if (*text == ChangeDataCodec::emptyList) {
        return colors;
    }
    for (const std::string_view part : SplitAt(*text, ';')) {
        // Adds one colour per part, readable or not, so later colours keep their positions.
        colors.push_back(ColorExtension::Deserialize(part));
    }
    return colors;
}

} // namespace talemoot
