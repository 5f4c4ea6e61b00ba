#pragma once

namespace talemoot {

class Entity;

// The details view of the selected entity, as the board's rules tell it what changed; the
// sheets implement it.
class EntityDetails {
public:
    virtual ~EntityDetails() = default;

    // Shows the entity's details; Clear shows none.
    virtual void Show(Entity& entity) = 0;
    virtual void Clear() = 0;
    // The shown entity stands elsewhere.
    virtual void PositionChanged() = 0;
    // Turns the shown entity a quarter as an unsaved edit.
    virtual void Rotate() = 0;
};

} // namespace talemoot
