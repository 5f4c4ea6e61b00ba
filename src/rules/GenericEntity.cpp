#include "rules/GenericEntity.h"

#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "util/RectIntExtensions.h"
#include "util/Units.h"

#include <cmath>

namespace talemoot {

std::string GenericEntity::SearchString() const {
    return model + " " + category + " " + keywords;
}

bool GenericEntity::MatchesCategory(std::string_view matchPath) const {
    return category.starts_with(matchPath);
}

engine::Vector2Int GenericEntity::PositionInt() const {
    return Units::M2FT(Position(), ActualSize());
}

void GenericEntity::SetPositionInt(engine::Vector2Int value) {
    transform.localPosition = Units::FT2M(value, ActualSize());
}

engine::Vector2 GenericEntity::Center() const {
    return Units::M2FTFloats(Position());
}

engine::Vector2Int GenericEntity::ActualSize() const {
    const engine::Vector2Int size = OriginalSize();
    return Sideways() ? engine::Vector2Int{size.y, size.x} : size;
}

bool GenericEntity::Sideways() const {
    const int32_t angle = Angle();
    return angle == 90 || angle == 270;
}

int32_t GenericEntity::MaxDimension() const {
    return std::max(OriginalSize().x, OriginalSize().y);
}

engine::RectInt GenericEntity::RectInt() const {
    const engine::Vector2Int pos = PositionInt();
    const engine::Vector2Int size = ActualSize();
    return {pos.x, pos.y, size.x, size.y};
}

bool GenericEntity::ContainsPoint(engine::Vector2Int space) const {
    return RectInt().Contains(space);
}

bool GenericEntity::Overlaps(const GenericEntity& other) const {
    return Overlaps(other.RectInt());
}

bool GenericEntity::Overlaps(const engine::RectInt& rect) const {
    const engine::RectInt own = RectInt();
    return own.xMin() < rect.xMax() && rect.xMin() < own.xMax() && own.yMin() < rect.yMax() &&
           rect.yMin() < own.yMax();
}

bool GenericEntity::CompletelyContains(const GenericEntity& other) const {
    return RectIntExtensions::CompletelyContains(RectInt(), other.RectInt());
}

int32_t GenericEntity::Angle() const {
    return static_cast<int32_t>(std::trunc(transform.yaw));
}

void GenericEntity::SetRawAngle(int32_t value) {
    const engine::Vector2Int kept = PositionInt();
    if (value > 360) {
        value %= 360;
    }
    if (value < 0) {
        GetScene().GetLog().Warning("item.Angle: can't set a value less than zero");
        return;
    }
    transform.yaw = static_cast<float>(value);
    SetPositionInt(kept);
}

void GenericEntity::Rotate() {
    const int32_t angle = Angle();
    SetAngle(angle < 90 ? 90 : angle < 180 ? 180 : angle < 270 ? 270 : 0);
}

void GenericEntity::RecordLocation() {
    oldPosition = Position();
    oldRotation = transform.yaw;
}

void GenericEntity::ResetLocation() {
    transform.localPosition = oldPosition;
}

void GenericEntity::ResetLocationPlus() {
    ResetLocation();
    transform.yaw = oldRotation;
}

bool GenericEntity::PositionChanged() const {
    return Position() != oldPosition;
}

bool GenericEntity::AngleChanged() const {
    return transform.yaw != oldRotation;
}

Obstruction GenericEntity::DoesObstruct(const Entity&) const {
    switch (obstructionType) {
    case ObstructionType::obstruct:
        return Obstruction::Blocked();
    case ObstructionType::difficultTerrain:
        return Obstruction::Difficult();
    default:
        return Obstruction::Open();
    }
}

bool GenericEntity::ObscuresVision(const Character&) const {
    return visibilityObscuring == VisiblityObscured::heavilyObscures;
}

} // namespace talemoot
