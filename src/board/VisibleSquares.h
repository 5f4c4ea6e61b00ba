#pragma once

#include "board/LightLevel.h"
#include "engine/RectInt.h"
#include "engine/Vector.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace talemoot {

// What one occupied square shows this device's viewers.
struct SquareVisiblity {
    LightLevel lightLevel = LightLevel::darkness;
    // Something on it blocks sight.
    bool obscuresVision = false;
    // Not yet revealed to a viewer.
    bool obscured = true;

    bool Visible() const { return !obscured && lightLevel > LightLevel::darkness; }
};

// The vision table: an entry for each occupied square of the shown map. It is stored densely over
// the rectangle the occupied squares span, with a byte per square saying whether it holds an
// entry, since the rays look squares up far more often than the table is built.
class VisibleSquares {
public:
    // Empties the table and makes room for the squares of the rectangle.
    void Reset(const engine::RectInt& bounds);
    // Empties the table; the room stays for the next one.
    void Clear() {
        bounds = {};
        count = 0;
        Forget();
        startPending = false;
        lightings.clear();
        onStart = false;
    }
    void Add(engine::Vector2Int square, const SquareVisiblity& entry);
    // Empties the table and gives an entry to each square whose flag has `presentFlag`, in one pass:
    // flags holds a byte per square of the bounds, row by row, and `blocksFlag` marks the squares
    // whose entry obscures vision.
    void Assign(const engine::RectInt& bounds, const std::vector<std::uint8_t>& flags, LightLevel level,
                bool obscured);
    // Raises the level of every entry within range squares of the rectangle (the rectangle grown
    // by range on every side, cut to the table, in 64 bits so that no range overflows or costs
    // more than the table) to `level` where it is lower.
    void RaiseInRange(const engine::RectInt& rect, std::int64_t range, LightLevel level) {
        Light({rect, range, level, false});
    }
    static constexpr std::uint8_t presentFlag = 1;
    static constexpr std::uint8_t blocksFlag = 2;

    // The row-major indexes of the visible entries, each once, in no order to rely on. After an
    // Assign of obscured entries only the squares revealed since are looked at.
    void VisibleIndices(std::vector<std::uint32_t>& out) const;

    // Every entry within range squares of the rectangle below bright gains one level.
    void BrightenInRange(const engine::RectInt& rect, std::int64_t range) {
        Light({rect, range, LightLevel::darkness, true});
    }
    // Every entry within range squares of the rectangle is revealed.
    void RevealInRange(const engine::RectInt& rect, std::int64_t range);
    // Reveals the entry of the square at a row-major index inside the bounds and returns it;
    // null when the square has none. Walks that step from square to square keep the index
    // instead of looking each square up.
    const SquareVisiblity* RevealAt(std::size_t index) {
        Settle();
        if (present[index] == 0) {
            return nullptr;
        }
        SquareVisiblity& entry = entries[index];
        if (entry.obscured) {
            // Once per square and refresh, apart from the steps: kept out of the walks' loops.
            Reveal(index);
        }
        return &entry;
    }

    // Reveals the entries of the squares at those row-major indexes inside the bounds; squares
    // without one are passed over.
    void RevealEach(const std::vector<std::uint32_t>& indexes);

    // The square's entry, or null. Entries change only through the table's own calls, so that
    // it knows which squares were revealed.
    const SquareVisiblity* Find(engine::Vector2Int square) const {
        const std::int64_t x = std::int64_t{square.x} - bounds.x;
        const std::int64_t y = std::int64_t{square.y} - bounds.y;
        if (x < 0 || y < 0 || x >= bounds.width || y >= bounds.height) {
            return nullptr;
        }
        return AtIndex(static_cast<std::size_t>(y * bounds.width + x));
    }
    bool Contains(engine::Vector2Int square) const { return Find(square) != nullptr; }
    // The entry of the square at a row-major index inside the bounds, or null.
    const SquareVisiblity* AtIndex(std::size_t index) const {
        Settle();
        return present[index] != 0 ? &entries[index] : nullptr;
    }
    std::size_t Size() const { return count; }
    const engine::RectInt& Bounds() const { return bounds; }

    // Whether any entry within range squares of the rectangle satisfies the test; the walk stops
    // at the first that does.
    template <typename F> bool AnyInRange(const engine::RectInt& rect, std::int64_t range, F&& test) const {
        return Walk(rect, range, [&](std::int64_t, std::int64_t, std::size_t at) {
            return test(std::as_const(entries[at]));
        });
    }

private:
    // A light asked for: raise to the level, or brighten by one.
    struct Lighting {
        engine::RectInt rect;
        std::int64_t range;
        LightLevel level;
        bool brighten;
        friend bool operator==(const Lighting&, const Lighting&) = default;
    };
    void Light(const Lighting& lighting);
    // The lights are applied when the entries are first read or revealed after them, so that a
    // refresh over the same start with the same lights copies the lit table at once.
    void Settle() const {
        if (startPending || !lightings.empty()) {
            SettleNow();
        }
    }
    void SettleNow() const;
    void Reveal(std::size_t index);
    // The revealed squares are forgotten, as changes to undo; the entries change otherwise.
    void Forget();
    void Diverge();
    void Apply(const Lighting& lighting) const;
    // The start takes the flags where they changed, when few did, the lit start too; false
    // when the start must be built anew.
    bool PatchStart(const std::vector<std::uint8_t>& flags);

    // The squares within range of the rectangle, cut to the table.
    struct Span {
        std::int64_t xMin;
        std::int64_t yMin;
        std::int64_t xEnd;
        std::int64_t yEnd;
    };
    Span SpanOf(const engine::RectInt& rect, std::int64_t range) const {
        return {std::max<std::int64_t>(std::int64_t{rect.x} - range, bounds.x),
                std::max<std::int64_t>(std::int64_t{rect.y} - range, bounds.y),
                std::min<std::int64_t>(std::int64_t{rect.x} + rect.width + range,
                                       std::int64_t{bounds.x} + bounds.width),
                std::min<std::int64_t>(std::int64_t{rect.y} + rect.height + range,
                                       std::int64_t{bounds.y} + bounds.height)};
    }

    // Runs step(x, y, index) for every entry within range of the rectangle, row by row, until
    // a step returns true; returns whether one did.
    template <typename F> bool Walk(const engine::RectInt& rect, std::int64_t range, F&& step) const {
        if (count == 0 || range < 0) {
            return false;
        }
        Settle();
        const Span span = SpanOf(rect, range);
        for (std::int64_t y = span.yMin; y < span.yEnd; ++y) {
            for (std::int64_t x = span.xMin; x < span.xEnd; ++x) {
                const auto at = static_cast<std::size_t>((y - bounds.y) * bounds.width + (x - bounds.x));
                if (present[at] != 0 && step(x, y, at)) {
                    return true;
                }
            }
        }
        return false;
    }

    engine::RectInt bounds;
    mutable std::vector<SquareVisiblity> entries;
    std::vector<std::uint8_t> present;
    std::size_t count = 0;
    // The squares revealed since the last Assign, each once; they are all the unobscured entries
    // while onlyRevealed holds (after an Assign of obscured entries, with no Add since).
    std::vector<std::uint32_t> revealed;
    bool onlyRevealed = false;
    // The table Assign last built, before any light or ray touched it, and what it was built
    // from: the next Assign from the same starts from it instead of choosing each square's
    // start (the squares' present flags are those of the start until an Add or Reset).
    bool startValid = false;
    engine::RectInt startBounds;
    LightLevel startLevel = LightLevel::darkness;
    bool startObscured = false;
    std::vector<std::uint8_t> startFlags;
    std::vector<SquareVisiblity> startEntries;
    std::size_t startCount = 0;
    // The entries are still to be copied from the start; the lights asked for since the start,
    // not yet applied; whether the entries are the start with the lights applied so far.
    mutable bool startPending = false;
    mutable std::vector<Lighting> lightings;
    mutable bool onStart = false;
    // The start with the lights last applied over it, and those lights.
    mutable bool litValid = false;
    mutable std::vector<Lighting> litLightings;
    mutable std::vector<Lighting> appliedLightings;
    mutable std::vector<SquareVisiblity> litEntries;
    // Whether the entries are the lit start but for the squares revealed since (touched, and
    // those still in revealed).
    mutable bool entriesFromLit = false;
    mutable std::vector<std::uint32_t> touched;
    std::vector<std::uint32_t> patched;
};

} // namespace talemoot
