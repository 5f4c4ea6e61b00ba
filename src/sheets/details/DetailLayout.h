#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace talemoot {

class DetailRow;

namespace ui {
class Widget;
} // namespace ui

// The pages of the details panel, in tab order.
enum class DetailPage { basic, stats, skills, effects, spells, spellbook, abilities, model };

// What kind of row a key gets.
enum class RowClass {
    plain,
    text,
    integer,
    stat,
    decimal,
    speed,
    dropdown,
    mesh,
    toggle,
    angle,
    scale,
    size,
    obstruction,
    mapId,
    player
};

// One row of the panel: its page, key, class and label; kinds holds a letter per kind of entity it
// applies to (g general, m monster, p player character, w weapon, a armour, s stackable item,
// v variable mesh); rows without any letter are shown only where the panel shows them.
struct RowLayout {
    DetailPage page;
    std::string_view key;
    RowClass rowClass;
    std::string_view label;
    std::string_view kinds;
    bool playerVisible = false;
    int32_t min = 0;
    int32_t max = 1000000;
    bool useString = false;
};

std::span<const RowLayout> DetailRowLayout();
std::string_view PageName(DetailPage page);
// Makes the row under the page, named by its key.
DetailRow& AddDetailRow(ui::Widget& page, const RowLayout& layout);

} // namespace talemoot
