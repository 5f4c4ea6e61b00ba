// The squares a chosen point, box, cone or line covers, and the entities collected from them. All
// geometry is single precision, one operation at a time: results for edges lying exactly on grid
// lines depend on it.

#include "board/ModelManager.h"
#include "play/Ability.h"
#include "play/Indicator.h"
#include "play/TargetSelector.h"
#include "play/TargetSquare.h"
#include "rules/Character.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "sync/ScreenPort.h"
#include "util/NumberText.h"
#include "util/VectorExtensions.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace talemoot {
namespace {

using engine::Vector2;
using engine::Vector2Int;

// A size the areas can serve: none below 0, and above the largest it is reported.
bool UsableSize(int32_t size) {
    // The limit also bounds the work: a cone scans (4 * length + 1) squared squares, which is 6561
    // for a length of 20. Size 0 passes, and a negative size is refused without a report.
    if (size > TargetSelector::largestAreaSize) {
        ErrorLogger::Log("area size out of range: " + NumberText::Format(size));
        return false;
    }
    return size >= 0;
}

Vector2 Plus(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}

Vector2 Times(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}

// The aim of a cone or line from a footprint: the unit direction toward the point, its two
// normals and the start point one square out from the centre; none when the point is the centre.
struct Aim {
    Vector2 d;
    Vector2 left;
    Vector2 right;
    Vector2 start;
};

// From position (2, 3) and size (1, 1) the centre is (2.5, 3.5). A point at (5.5, 7.5) is 3 and 4
// away, so the length is 5, d is (0.6, 0.8) and the start is (3.1, 4.3).
std::optional<Aim> AimFrom(Vector2Int position, Vector2Int size, Vector2 point) {
    const float halfX = static_cast<float>(size.x) / 2.0f;
    const float halfY = static_cast<float>(size.y) / 2.0f;
    const Vector2 centre{static_cast<float>(position.x) + halfX, static_cast<float>(position.y) + halfY};
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    const float xx = dx * dx;
    const float yy = dy * dy;
    const float length = std::sqrt(xx + yy);
    // Written as a negated test so that NaN fails it too. Coordinates near 1e20 overflow to
    // infinity when squared, and the second test stops those; dividing by such a length would give
    // no usable direction.
    if (!(length > 0) || !std::isfinite(length)) {
        return std::nullopt;
    }
    const Vector2 d{dx / length, dy / length};
    return Aim{d, VectorExtensions::Rotate(d, 90), VectorExtensions::Rotate(d, -90), Plus(centre, d)};
}

// The squares of each column in the scanned window between the lowest and highest square any
// edge touches, kept within the collected window; columns from the lowest x, rows from the lowest.
std::vector<Vector2Int> FilledColumns(const std::vector<std::pair<Vector2, Vector2>>& edges,
                                      Vector2Int position, int32_t scan, int32_t keep) {
    std::vector<Vector2Int> squares;
    for (int32_t x = position.x - scan; x <= position.x + scan; ++x) {
        std::optional<int32_t> lowest;
        int32_t highest = 0;
        for (int32_t y = position.y - scan; y <= position.y + scan; ++y) {
            const bool touched = std::ranges::any_of(edges, [x, y](const auto& edge) {
                return TargetSelector::LineIntersectsSquare(edge.first, edge.second, {x, y});
            });
            if (touched) {
                // Rows rise, so the first touch is held as the lowest while the highest is
                // overwritten by each later one.
                lowest = lowest.value_or(y);
                highest = y;
            }
        }
        // An untouched column has no lowest row to read, so it must be skipped before the fill.
        if (!lowest || x < position.x - keep || x > position.x + keep) {
            continue;
        }
        for (int32_t y = std::max(*lowest, position.y - keep); y <= std::min(highest, position.y + keep);
             ++y) {
            squares.push_back({x, y});
        }
    }
    return squares;
}

} // namespace

// Solves p1 + t * a = p3 + u * b by cross products; the segments meet when t and u both lie in 0
// to 1, ends included. For (0, 0) to (2, 2) against (0, 2) to (2, 0), den is -8 and both t and u
// are -4 / -8 = 0.5, so they cross.
bool TargetSelector::Intersects(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4) {
    const float ax = p2.x - p1.x;
    const float ay = p2.y - p1.y;
    const float bx = p4.x - p3.x;
    const float by = p4.y - p3.y;
    const float cx = p3.x - p1.x;
    const float cy = p3.y - p1.y;
    const float den1 = ax * by;
    const float den2 = ay * bx;
    const float den = den1 - den2;
    // Parallel segments count as apart, even when they overlap, and so does a segment of no
    // length. An edge running along a grid line is still found through the square sides that stand
    // across it, and as ends count it touches the squares on both sides of the line.
    if (den == 0) {
        return false;
    }
    const float u1 = ay * cx;
    const float u2 = ax * cy;
    const float u = (u1 - u2) / den;
    if (u < 0) {
        return false;
    }
    const float t1 = cx * by;
    const float t2 = cy * bx;
    const float t = (t1 - t2) / den;
    if (t < 0 || t > 1) {
        return false;
    }
    return u <= 1;
}

// Tests the four sides only, so a segment lying wholly inside the square, such as (0.2, 0.2) to
// (0.8, 0.8) in square (0, 0), does not count.
bool TargetSelector::LineIntersectsSquare(Vector2 start, Vector2 end, Vector2Int square) {
    const float x0 = static_cast<float>(square.x);
    const float y0 = static_cast<float>(square.y);
    const float x1 = x0 + 1;
    const float y1 = y0 + 1;
    return Intersects(start, end, {x0, y0}, {x0, y1}) || Intersects(start, end, {x0, y1}, {x1, y1}) ||
           Intersects(start, end, {x1, y1}, {x1, y0}) || Intersects(start, end, {x1, y0}, {x0, y0});
}

std::vector<Vector2Int> TargetSelector::BoxSquares(Vector2 point, int32_t size) {
    std::vector<Vector2Int> squares;
    if (!UsableSize(size)) {
        return squares;
    }
    // Floor, not a plain cast, which would round toward zero and put -0.5 in square 0 instead of
    // -1.
    const Vector2Int c{static_cast<int32_t>(std::floor(point.x)), static_cast<int32_t>(std::floor(point.y))};
    const float half = static_cast<float>(size) / 2.0f;
    const auto end = [half](int32_t from) {
        return static_cast<int32_t>(std::ceil(static_cast<float>(from) + half));
    };
    // Around square 5, size 3 runs from 4 to below ceil(6.5) = 7, giving 4, 5 and 6. Size 4 runs
    // from 3 to below 7, with its extra square on the low side. Size 0 gives none.
    for (int32_t x = c.x - size / 2; x < end(c.x); ++x) {
        for (int32_t y = c.y - size / 2; y < end(c.y); ++y) {
            squares.push_back({x, y});
        }
    }
    return squares;
}

std::vector<Vector2Int> TargetSelector::LineSquares(Vector2Int position, Vector2Int size, Vector2 point,
                                                    int32_t length, int32_t width) {
    if (!UsableSize(length) || !UsableSize(width)) {
        return {};
    }
    const std::optional<Aim> aim = AimFrom(position, size, point);
    if (!aim) {
        return {};
    }
    const float half = static_cast<float>(width) / 2.0f;
    const Vector2 far = Plus(aim->start, Times(aim->d, static_cast<float>(length)));
    const Vector2 nearLeft = Plus(aim->start, Times(aim->left, half));
    const Vector2 nearRight = Plus(aim->start, Times(aim->right, half));
    const Vector2 farLeft = Plus(far, Times(aim->left, half));
    const Vector2 farRight = Plus(far, Times(aim->right, half));
    const std::vector<std::pair<Vector2, Vector2>> edges{
        {farLeft, farRight}, {nearLeft, nearRight}, {nearLeft, farLeft}, {nearRight, farRight}};
    // Keeping only length squares around position trims the far end, which lies length + 1 from
    // the centre. From (0, 0) with size (1, 1), length 3 and width 2, aimed along x, the box spans
    // x 1.5 to 4.5 and y -0.5 to 1.5; columns 1 to 3 and rows -1 to 1 are returned, nine squares.
    return FilledColumns(edges, position, length, length);
}

std::vector<Vector2Int> TargetSelector::ConeSquares(Vector2Int position, Vector2Int size, Vector2 point,
                                                    int32_t length) {
    if (!UsableSize(length)) {
        return {};
    }
    const std::optional<Aim> aim = AimFrom(position, size, point);
    if (!aim) {
        return {};
    }
    // Halved as a whole number before the conversion, so lengths 4 and 5 both give 2 to each side.
    const float half = static_cast<float>(length / 2);
    const Vector2 far = Plus(aim->start, Times(aim->d, static_cast<float>(length)));
    const Vector2 farLeft = Plus(far, Times(aim->left, half));
    const Vector2 farRight = Plus(far, Times(aim->right, half));
    const std::vector<std::pair<Vector2, Vector2>> edges{
        {aim->start, farLeft}, {aim->start, farRight}, {farLeft, farRight}};
    // The far corners lie beyond length: for length 4 they are about 5.4 from the centre. The
    // doubled scan lets the fill see the outline out there, while the result stays within length.
    return FilledColumns(edges, position, 2 * length, length);
}

void TargetSelector::SelectArea() {
    switch (targetOptions.areaType) {
    case TargetOptions::AreaType::none:
        SelectPoint();
        return;
    case TargetOptions::AreaType::box:
        SelectBox();
        return;
    case TargetOptions::AreaType::cone:
        SelectCone();
        return;
    case TargetOptions::AreaType::line:
        SelectLine();
        return;
    }
    // Each case returns, so only a value outside the listed ones gets here.
    ErrorLogger::Log("unknown area type: " + AreaTypeName(targetOptions.areaType));
}

void TargetSelector::SelectPoint() {
    if (targetPositionIndicator && targetPosition) {
        targetPositionIndicator->Indicate(*targetPosition);
    }
    // Refreshed even when no point is chosen yet.
    UpdateConfirmedActionView();
}

void TargetSelector::SelectBox() {
    if (!targetPosition) {
        return;
    }
    // This is the square BoxSquares builds around, so the indicator marks the box's middle square
    // and not the exact point.
    const Vector2 corner{std::floor(targetPosition->x), std::floor(targetPosition->y)};
    if (targetPositionIndicator) {
        targetPositionIndicator->Indicate(corner);
    }
    for (const Vector2Int square : BoxSquares(*targetPosition, targetOptions.areaSize)) {
        TargetSquare(square);
    }
}

void TargetSelector::SelectLine() {
    // The callback reads targetPosition unchecked and relies on SelectAimed to call it only once a
    // point is set.
    SelectAimed("Cannot target line w/o a character.", [this](const Character& user) {
        return LineSquares(user.PositionInt(), user.ActualSize(), *targetPosition, targetOptions.areaSize,
                           targetOptions.areaSizeSecondary);
    });
}

void TargetSelector::SelectCone() {
    SelectAimed("Cannot target cone w/o a character.", [this](const Character& user) {
        return ConeSquares(user.PositionInt(), user.ActualSize(), *targetPosition, targetOptions.areaSize);
    });
}

void TargetSelector::SelectAimed(std::string_view withoutUser,
                                 const std::function<std::vector<Vector2Int>(const Character&)>& squares) {
    // A missing user is told on screen even before a point is chosen; a missing point just waits
    // in silence.
    const Character* user = User();
    if (!user) {
        ScreenPort::Get().Flash(withoutUser);
        return;
    }
    if (!targetPosition) {
        return;
    }
    if (targetPositionIndicator) {
        targetPositionIndicator->Indicate(*targetPosition);
    }
    for (const Vector2Int square : squares(*user)) {
        TargetSquare(square);
    }
}

void TargetSelector::TargetSquare(Vector2Int square) {
    // The marker comes first, so the area is shown even when no entities are collected, be it
    // through areaOrEntity or for want of a ModelManager.
    PlaceSquare(areaSquareTemplate, aoeSquares, square);
    if (targetOptions.areaOrEntity) {
        return;
    }
    ModelManager* models = ModelManager::instance;
    if (!models) {
        return;
    }
    // Copied: targeting changes materials, not the occupancy, but the list is the registry's.
    const ModelManager::Occupants onSquare = models->GetMapSquare(square);
    for (GenericEntity* thing : onSquare) {
        auto* entity = dynamic_cast<Entity*>(thing);
        // An entity listed on several covered squares is met once for each, and IsTarget keeps it
        // from being targeted again. The user may be null here, since a box needs none.
        if (entity && !IsTarget(*entity) && targetOptions.Matches(*entity, User())) {
            Target(*entity);
        }
    }
}

} // namespace talemoot
