#pragma once

#include "engine/Vector.h"
#include "sheets/details/DetailChoice.h"
#include "sheets/details/DetailRow.h"

#include <optional>

namespace talemoot {

namespace ui {
class Button;
} // namespace ui

// The map that holds the entity, with the GM's button that moves it to another map ("Move").
class MapIdDetailRow : public DetailRow {
public:
    MapIdDetailRow();
    std::string Value() const override { return mapId; }
    void Set(std::string_view value) override;

    void MoveClick();
    void MoveWhichMap(const std::string& entityId);
    void MoveWhere(const std::string& entityId, const std::string& chosenMapId);
    void Move(const std::string& entityId, const std::string& chosenMapId, engine::Vector2Int position);

    ui::Button* button;
    std::string mapId;
};

// The player who owns the entity, with the GM's buttons that assign ("Set") and unassign ("Remove")
// it; each sends its records at once.
class PlayerDetailRow : public DetailRow {
public:
    PlayerDetailRow();
    std::string Value() const override { return playerId; }
    void Set(std::string_view value) override;

    void SetPlayer();
    void DoSet(const std::string& entityId, const std::optional<DetailChoice>& player);
    void RemovePlayer();

    ui::Button* removeButton;
    ui::Button* setButton;
    std::string playerId;
};

} // namespace talemoot
