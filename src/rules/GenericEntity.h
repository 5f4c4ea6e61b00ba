#pragma once

#include "engine/RectInt.h"
#include "engine/Vector.h"
#include "rules/Obstruction.h"
#include "rules/ObstructionType.h"
#include "rules/PointerInteractable.h"
#include "util/ISearchable.h"

#include <cstdint>
#include <string>

namespace talemoot {

class Character;
class Entity;

// How much a thing hides what lies behind it.
enum class VisiblityObscured { doesntObscure = 0, lightlyObscures = 1, heavilyObscures = 2 };

// What every thing standing on the board's square grid has: its template's name and search
// words, a footprint in squares, a turn in whole degrees and how it obstructs.
class GenericEntity : public PointerInteractable, public ISearchable {
public:
    using PointerInteractable::PointerInteractable;

    std::string Title() const override { return Name(); }
    std::string SearchString() const override;
    bool MatchesCategory(std::string_view matchPath) const;

    // In metres.
    engine::Vector3 Position() const { return WorldPosition(); }
    // The lower-left square of the footprint; set, it centres the footprint there at height 0.
    engine::Vector2Int PositionInt() const;
    void SetPositionInt(engine::Vector2Int value);
    engine::Vector2 Center() const;

    virtual engine::Vector2Int OriginalSize() const { return sizeVector; }
    // Width and depth swap at a quarter or three quarters of a turn.
    virtual engine::Vector2Int ActualSize() const;
    bool Sideways() const;
    int32_t MaxDimension() const;
    virtual engine::RectInt RectInt() const;
    bool ContainsPoint(engine::Vector2Int space) const;
    virtual bool Overlaps(const GenericEntity& other) const;
    bool Overlaps(const engine::RectInt& rect) const;
    bool CompletelyContains(const GenericEntity& other) const;

    // Whole degrees about the vertical axis, the fraction dropped.
    virtual int32_t Angle() const;
    virtual void SetAngle(int32_t value) { SetRawAngle(value); }
    // Above 360 taken modulo 360, below 0 refused with a warning; the footprint keeps its
    // lower-left square.
    virtual void SetRawAngle(int32_t value);
    // The next quarter turn.
    void Rotate();

    virtual void RecordLocation();
    virtual void ResetLocation();
    virtual void ResetLocationPlus();
    bool PositionChanged() const;
    bool AngleChanged() const;

    virtual Obstruction DoesObstruct(const Entity& entity) const;
    virtual bool ObscuresVision(const Character& viewer) const;

    std::string model;
    std::string category;
    std::string keywords;
    engine::Vector2Int sizeVector{1, 1};
    ObstructionType obstructionType = ObstructionType::never;
    VisiblityObscured visibilityObscuring = VisiblityObscured::doesntObscure;
    engine::Vector3 oldPosition{0, 0, 0};
    float oldRotation = 0;
};

} // namespace talemoot
