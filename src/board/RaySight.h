#pragma once

#include "engine/RectInt.h"
#include "engine/Vector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talemoot {

// What each viewer's rays revealed in the vision table, kept while the squares its rays read, the
// ray count and the viewer's footprint and centre stay as they were: rays read nothing else, so a
// refresh after a record that moved nothing and opened nothing casts no ray, and one after a door
// closed casts only the rays of the viewers that reached the door.
class RaySight {
public:
    // Forgets the viewers whose rays read a square whose flags changed; every viewer when the
    // table's bounds or the ray count changed, or many squares did.
    void Check(const engine::RectInt& bounds, const std::vector<std::uint8_t>& flags, int32_t rays);
    // The squares (row-major indexes in the table) the viewer's rays revealed, or null when its
    // rays must be cast.
    const std::vector<std::uint32_t>* Find(const engine::RectInt& rect, engine::Vector2 centre);
    // A viewer's rays being recorded, as plain pointers and counts that a walk keeps in
    // registers: the flags of Padded(), a mark per padded square (a square whose mark is `mark`
    // was noted already), and room for every padded square and for a stop per ray, with the
    // counts of those noted.
    struct Record {
        const std::uint8_t* flags;
        std::uint32_t* marks;
        std::uint32_t mark;
        std::uint32_t* squares;
        std::size_t count;
        std::uint32_t* stops;
        std::size_t stopCount;
    };
    // Starts the record of a viewer's rays, at most `most` of them.
    Record Begin(const engine::RectInt& rect, engine::Vector2 centre, std::size_t most);
    // The flags Check was last given with a border of absent squares around them, a row of
    // Bounds().width + 2 a row: rays stop at an absent square, so a walk over them needs no
    // bounds checks.
    const std::uint8_t* Padded() const { return padded.data(); }
    // Ends the record and gives its squares (row-major indexes in the table), in the order they
    // were first noted.
    const std::vector<std::uint32_t>& End(const Record& record);
    // Drops the viewers no refresh asked for since the last call.
    void Prune();
    // Drops every viewer.
    void Forget() { viewers.clear(); }

private:
    struct Viewer {
        engine::RectInt rect;
        engine::Vector2 centre;
        std::vector<std::uint32_t> squares;
        std::vector<std::uint32_t> stops;
        bool used = false;
    };
    // Drops the viewers whose rays read one of the few squares that changed; false, having
    // dropped none, when many did.
    bool ForgetReaching(const std::vector<std::uint8_t>& newFlags);
    std::size_t PaddedIndex(std::size_t square) const {
        const auto width = static_cast<std::size_t>(bounds.width);
        return square + width + 3 + 2 * (square / width);
    }
    std::vector<Viewer> viewers;
    engine::RectInt bounds;
    std::vector<std::uint8_t> flags;
    std::vector<std::uint8_t> padded;
    std::vector<std::uint32_t> changed;
    std::vector<std::uint8_t> reached;
    int32_t rays = 0;
    // A mark per padded square, and the room a record writes its squares and stops in.
    std::vector<std::uint32_t> marks;
    std::uint32_t mark = 0;
    std::vector<std::uint32_t> noted;
    std::vector<std::uint32_t> stopped;
    std::size_t recording = 0;
};

} // namespace talemoot
