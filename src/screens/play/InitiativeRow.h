#pragma once

#include "engine/Color.h"
#include "play/Initiative.h"
#include "sync/Player.h"

#include <optional>
#include <string>
#include <string_view>

namespace talemoot {

namespace ui {
class Image;
class Label;
class Widget;
} // namespace ui

// One row of the initiative list: an entry of the order, or a player out of it, with the entity
// it stands for. It keeps the entity's id and looks the entity up again when tapped.
// Widgets under its root: "Initiative" and "Name".
class InitiativeRow {
public:
    InitiativeRow(ui::Widget& parent, std::string_view name);

    // The entry's value and its entity's name; false when that entity is not registered.
    bool Initialize(const Initiative& entry);
    void Initialize(const Player& rowPlayer);
    // A tap: selects the row's entity while it is still there.
    void Click() const;

    ui::Image& background;
    ui::Label& initiativeText;
    ui::Label& nameText;
    engine::Color currentColor{0.75f, 0.2f, 0.1f, 1};
    engine::Color nameColor{0.114f, 0.137f, 0.165f, 1};
    std::string entityId;
    std::optional<Player> player;
    std::optional<Initiative> initiative;

private:
    // The entity's name and, after it, the entry's or the player's mark.
    void ShowName(bool found, std::string_view entityName);
};

} // namespace talemoot
