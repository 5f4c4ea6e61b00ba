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
    // Starts the record of a viewer's rays; Note adds a square to it, once.
    void Begin(const engine::RectInt& rect, engine::Vector2 centre);
    void Note(std::size_t square) {
        if (marks[square] != mark) {
            marks[square] = mark;
            viewers[recording].squares.push_back(static_cast<std::uint32_t>(square));
        }
    }
    // The flags Check was last given with a border of absent squares around them, a row of
    // Bounds().width + 2 a row: rays stop at an absent square, so a walk over them needs no
    // bounds checks.
    const std::uint8_t* Padded() const { return padded.data(); }
    // A ray of the viewer being recorded stopped at the absent square at that index of Padded().
    void NoteStop(std::size_t paddedSquare) {
        viewers[recording].stops.push_back(static_cast<std::uint32_t>(paddedSquare));
    }
    // Ends the record and gives its squares, in the order they were first noted.
    const std::vector<std::uint32_t>& End();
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
    std::vector<std::uint32_t> marks;
    std::uint32_t mark = 0;
    std::size_t recording = 0;
};

} // namespace talemoot
