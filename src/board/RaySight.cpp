/*
 * Keeps the squares revealed for each viewer in a list and looks them up by footprint and centre,
 * so rays are cast only where Find gives null. A refresh starts with Check, which drops stale
 * viewers and brings the flags up to date. For each viewer it then calls Find or, failing that,
 * Begin, a walk that fills the Record, and End. Prune afterwards drops viewers not asked for.
 * Begin, the walk and End share the scratch buffers, so one recording must end before the next
 * begins.
 */
#include "board/RaySight.h"

#include "util/ByteDifferences.h"

#include <algorithm>

namespace talemoot {

void RaySight::Check(const engine::RectInt& newBounds, const std::vector<std::uint8_t>& newFlags,
                     int32_t newRays) {
    // The order matters: ForgetReaching compares square by square and edits the tables in place,
    // so it may run only once bounds and size are known to match.
    if (newBounds == bounds && newRays == rays && newFlags.size() == flags.size() &&
        (newFlags == flags || ForgetReaching(newFlags))) {
        return;
    }
    viewers.clear();
    bounds = newBounds;
    flags = newFlags;
    rays = newRays;
    const auto width = static_cast<std::size_t>(std::max(bounds.width, 0));
    const auto height = static_cast<std::size_t>(std::max(bounds.height, 0));
    padded.assign((width + 2) * (height + 2), 0);
    // A row the flags don't fully cover stays 0, as does the border.
    for (std::size_t y = 0; y < height && (y + 1) * width <= flags.size(); ++y) {
        std::copy_n(flags.begin() + static_cast<std::ptrdiff_t>(y * width), width,
                    padded.begin() + static_cast<std::ptrdiff_t>((y + 1) * (width + 2) + 1));
    }
    marks.assign(padded.size(), 0);
    mark = 0;
    // One slot more than the padded squares, so a write just past a full list stays inside.
    noted.assign(padded.size() + 1, 0);
}

bool RaySight::ForgetReaching(const std::vector<std::uint8_t>& newFlags) {
    // A door or a tile changes a square or two: more than this many forget every viewer.
    constexpr std::size_t most = 64;
    if (!ByteDifferences(newFlags, flags, 0xff, most, changed)) {
        return false;
    }
    reached.resize(padded.size());
    // The marks in reached are set and cleared again for each viewer, so the buffer is all zero
    // between viewers without a full wipe.
    std::erase_if(viewers, [&](const Viewer& each) {
        for (const std::uint32_t square : each.squares) {
            reached[PaddedIndex(square)] = 1;
        }
        for (const std::uint32_t stop : each.stops) {
            reached[stop] = 1;
        }
        const bool reaches = std::ranges::any_of(
            changed, [&](std::uint32_t square) { return reached[PaddedIndex(square)] != 0; });
        for (const std::uint32_t square : each.squares) {
            reached[PaddedIndex(square)] = 0;
        }
        for (const std::uint32_t stop : each.stops) {
            reached[stop] = 0;
        }
        return reaches;
    });
    for (const std::uint32_t square : changed) {
        flags[square] = newFlags[square];
        padded[PaddedIndex(square)] = newFlags[square];
    }
    return true;
}

// The pointer lasts only until the viewer list changes: a later Begin may move the list's storage.
const std::vector<std::uint32_t>* RaySight::Find(const engine::RectInt& rect, engine::Vector2 centre) {
    for (Viewer& each : viewers) {
        if (each.rect == rect && each.centre.x == centre.x && each.centre.y == centre.y) {
            each.used = true;
            return &each.squares;
        }
    }
    return nullptr;
}

RaySight::Record RaySight::Begin(const engine::RectInt& rect, engine::Vector2 centre, std::size_t most) {
    // Raising the mark makes all earlier marks stale at once. Only when the counter wraps to 0
    // must the old marks be wiped, or they could match again.
    if (++mark == 0) {
        std::fill(marks.begin(), marks.end(), 0);
        mark = 1;
    }
    recording = viewers.size();
    viewers.push_back({rect, centre, {}, {}, true});
    if (stopped.size() < most) {
        stopped.resize(most);
    }
    return {padded.data(), marks.data(), mark, noted.data(), 0, stopped.data(), 0};
}

const std::vector<std::uint32_t>& RaySight::End(const Record& record) {
    static const std::vector<std::uint32_t> none;
    if (recording >= viewers.size()) {
        return none;
    }
    Viewer& viewer = viewers[recording];
    // The squares are kept in 32 bits, so the row fits too: a 32-bit division is the quicker.
    const auto row = static_cast<std::uint32_t>(bounds.width) + 2;
    viewer.squares.resize(record.count);
    for (std::size_t i = 0; i < record.count; ++i) {
        const std::uint32_t at = record.squares[i];
        // Undoes PaddedIndex. With width 10 a row is 12, so padded 40 lies in padded row 3 and
        // gives 40 - 12 - 1 - 2 * 2 = 23.
        viewer.squares[i] = at - row - 1 - 2 * (at / row - 1);
    }
    // Stops stay as padded indexes, since one on the border has no index in the table.
    viewer.stops.assign(record.stops, record.stops + record.stopCount);
    return viewer.squares;
}

void RaySight::Prune() {
    std::erase_if(viewers, [](const Viewer& each) { return !each.used; });
    for (Viewer& each : viewers) {
        each.used = false;
    }
}

} // namespace talemoot
