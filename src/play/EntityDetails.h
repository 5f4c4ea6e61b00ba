#pragma once

namespace talemoot {

// The details view of the selected entity, as the board's rules tell it what changed; the
// sheets implement it.
class EntityDetails {
public:
    virtual ~EntityDetails() = default;

    // The shown entity stands elsewhere.
    virtual void PositionChanged() = 0;
};

} // namespace talemoot
