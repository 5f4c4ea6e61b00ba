/*
 * Keeps a dense table of which squares are lit and revealed, and avoids rebuilding it when
 * successive refreshes start alike. Assign builds a start table or, when little changed, patches
 * the last one and leaves its copy pending; Light queues lights, and the first read or reveal
 * settles both through SettleNow. A saved lit table lets that step restore only the squares listed
 * in touched when the same lights come again. Several flags say which of these shortcuts still
 * hold, so a change to entries or present must drop the ones it breaks, as Add, Reveal and Diverge
 * do.
 */
#include "board/VisibleSquares.h"

#include "util/ByteDifferences.h"

#include <algorithm>

namespace talemoot {

void VisibleSquares::Reset(const engine::RectInt& newBounds) {
    bounds = newBounds.width > 0 && newBounds.height > 0 ? newBounds : engine::RectInt{};
    // The area is computed in 64 bits because two 32-bit sides can overflow their product: 70000
    // by 70000 is 4,900,000,000.
    const auto size = static_cast<std::size_t>(std::int64_t{bounds.width} * bounds.height);
    entries.assign(size, SquareVisiblity{});
    present.assign(size, 0);
    count = 0;
    // present is zeroed here and no longer matches the saved start, so the next Assign has to
    // build from its flags.
    startValid = false;
    revealed.clear();
    onlyRevealed = false;
    startPending = false;
    lightings.clear();
    onStart = false;
    litValid = false;
    Diverge();
}

void VisibleSquares::Add(engine::Vector2Int square, const SquareVisiblity& entry) {
    const std::int64_t x = std::int64_t{square.x} - bounds.x;
    const std::int64_t y = std::int64_t{square.y} - bounds.y;
    if (x < 0 || y < 0 || x >= bounds.width || y >= bounds.height) {
        return;
    }
    // A start copy still pending would overwrite the new entry later, so it is carried out first.
    Settle();
    const auto at = static_cast<std::size_t>(y * bounds.width + x);
    // Replacing an existing entry leaves the count alone.
    count += present[at] != 0 ? 0u : 1u;
    entries[at] = entry;
    present[at] = 1;
    Diverge();
    // present may now differ from the start's flags, and the new entry may be unobscured without
    // being in revealed, so neither shortcut holds.
    startValid = false;
    onlyRevealed = false;
    onStart = false;
    litValid = false;
}

void VisibleSquares::Assign(const engine::RectInt& newBounds, const std::vector<std::uint8_t>& flags,
                            LightLevel level, bool obscured) {
    bounds = newBounds.width > 0 && newBounds.height > 0 ? newBounds : engine::RectInt{};
    const auto size = static_cast<std::size_t>(std::int64_t{bounds.width} * bounds.height);
    // Moves the revealed squares to touched instead of dropping them: entries may still be the lit
    // start, and these are the places where it differs.
    Forget();
    onlyRevealed = obscured;
    lightings.clear();
    appliedLightings.clear();
    onStart = true;
    // PatchStart comes last because it alters the saved start and relies on the bounds, level and
    // obscured value being unchanged.
    if (startValid && startBounds == bounds && startLevel == level && startObscured == obscured &&
        startEntries.size() == size && (startFlags == flags || PatchStart(flags))) {
        // The same squares as the last time: the start is copied whole when first needed, with
        // no per-square choice, and so are the lights when they are the same.
        startPending = true;
        count = startCount;
        return;
    }
    startPending = false;
    litValid = false;
    Diverge();
    entries.resize(size);
    present.resize(size);
    count = 0;
    // Flags shorter than the table leave the remaining squares empty; surplus flags are ignored.
    const std::size_t given = std::min(size, flags.size());
    // The four entries a square can start with, by its present and blocks flags.
    const SquareVisiblity none{};
    // Indexed by the low two bits: 1 is a present square, 3 one that also blocks sight, while 2,
    // blocking without presence, gives the empty entry just as 0 does.
    const SquareVisiblity starts[4] = {none, {level, false, obscured}, none, {level, true, obscured}};
    static_assert(presentFlag == 1 && blocksFlag == 2);
    std::size_t held = 0;
    // Plain pointers: the byte stores could otherwise alias the vectors' own fields.
    SquareVisiblity* out = entries.data();
    std::uint8_t* here = present.data();
    const std::uint8_t* in = flags.data();
    for (std::size_t i = 0; i < given; ++i) {
        const unsigned flag = in[i] & 3u;
        out[i] = starts[flag];
        here[i] = static_cast<std::uint8_t>(flag & 1u);
        held += flag & 1u;
    }
    count = held;
    std::fill(entries.begin() + static_cast<std::ptrdiff_t>(given), entries.end(), none);
    std::fill(present.begin() + static_cast<std::ptrdiff_t>(given), present.end(), 0);
    startValid = true;
    startBounds = bounds;
    startLevel = level;
    startObscured = obscured;
    startFlags = flags;
    startEntries = entries;
    startCount = count;
}

// Brings present, startCount, startEntries and, while valid, litEntries in line with the new flags
// at the squares that differ. Both early returns come before any of these change, so Assign can
// still build anew.
bool VisibleSquares::PatchStart(const std::vector<std::uint8_t>& flags) {
    // A door that closed or opened changes a square or two: more than this many builds anew.
    constexpr std::size_t most = 64;
    if (flags.size() != startFlags.size()) {
        return false;
    }
    std::vector<std::uint32_t>& changed = patched;
    if (!ByteDifferences(flags, startFlags, 3, most, changed)) {
        return false;
    }
    for (const std::uint32_t at : changed) {
        const unsigned flag = flags[at] & 3u;
        const SquareVisiblity start = (flag & 1u) != 0
                                          ? SquareVisiblity{startLevel, (flag & 2u) != 0, startObscured}
                                          : SquareVisiblity{};
        // present still holds the old flag here, so this must precede the next line: with a count
        // of 5, a square that empties gives 5 + 0 - 1 = 4.
        startCount = startCount + (flag & 1u) - present[at];
        present[at] = static_cast<std::uint8_t>(flag & 1u);
        startEntries[at] = start;
        if (litValid) {
            SquareVisiblity lit = start;
            // Turns the index back into map coordinates: with width 10 and bounds.x 5, index 23 is
            // row 2, column 3, so x is 8.
            const std::int64_t x = bounds.x + std::int64_t{at} % bounds.width;
            const std::int64_t y = bounds.y + std::int64_t{at} / bounds.width;
            for (const Lighting& lighting : litLightings) {
                const Span span = SpanOf(lighting.rect, lighting.range);
                if (x < span.xMin || x >= span.xEnd || y < span.yMin || y >= span.yEnd) {
                    continue;
                }
                // Must follow the same rules and order as Apply, or this square would differ from
                // a full relight. A raise followed by a brighten can end one level above the same
                // two the other way round.
                if (!lighting.brighten) {
                    lit.lightLevel = std::max(lit.lightLevel, lighting.level);
                } else if (present[at] != 0 && lit.lightLevel < LightLevel::bright) {
                    lit.lightLevel = static_cast<LightLevel>(static_cast<int>(lit.lightLevel) + 1);
                }
            }
            litEntries[at] = lit;
        }
        // The entries differ from the lit start there now: the next copy takes the square too.
        touched.push_back(at);
    }
    startFlags = flags;
    return true;
}

void VisibleSquares::Light(const Lighting& lighting) {
    if (count == 0 || lighting.range < 0) {
        return;
    }
    // After a reveal or an Add the entries are no longer a plain lit start, so the light is
    // applied at once and the tie to litEntries is cut.
    if (!onStart) {
        Settle();
        Apply(lighting);
        Diverge();
        return;
    }
    lightings.push_back(lighting);
}

void VisibleSquares::SettleNow() const {
    if (startPending) {
        startPending = false;
        // The lists are compared in order, so the same lights asked for in another sequence count
        // as different and are applied afresh.
        if (litValid && lightings == litLightings) {
            if (entriesFromLit) {
                // Only the squares revealed since differ from the lit start.
                for (const std::uint32_t at : touched) {
                    entries[at] = litEntries[at];
                }
            } else {
                entries = litEntries;
            }
            entriesFromLit = true;
            touched.clear();
            appliedLightings = lightings;
            lightings.clear();
            return;
        }
        entries = startEntries;
    }
    for (const Lighting& lighting : lightings) {
        Apply(lighting);
    }
    // Only a table without reveals may be saved as the lit start; otherwise squares revealed in
    // this refresh would still be revealed in the next.
    entriesFromLit = onStart && !lightings.empty();
    touched.clear();
    if (entriesFromLit) {
        // A read between lights settles them in portions: after A, a read, then B, the list must
        // hold both A and B, since entries show both.
        appliedLightings.insert(appliedLightings.end(), lightings.begin(), lightings.end());
        litLightings = appliedLightings;
        litEntries = entries;
        litValid = true;
    }
    lightings.clear();
}

void VisibleSquares::Forget() {
    touched.insert(touched.end(), revealed.begin(), revealed.end());
    revealed.clear();
}

void VisibleSquares::Diverge() {
    // For changes that touched does not record: the next settle from the start then copies the
    // whole table.
    entriesFromLit = false;
    touched.clear();
}

void VisibleSquares::Apply(const Lighting& lighting) const {
    const Span span = SpanOf(lighting.rect, lighting.range);
    // A rectangle wholly left or right of the table would otherwise form row pointers outside the
    // row.
    if (span.xMin >= span.xEnd) {
        return;
    }
    for (std::int64_t y = span.yMin; y < span.yEnd; ++y) {
        // The offset that turns a map x into an index: with bounds.x 10, width 20 and the third
        // row, it is 40 - 10 = 30, so x 13 lands on 43.
        const std::int64_t row = (y - bounds.y) * bounds.width - bounds.x;
        SquareVisiblity* first = entries.data() + row + span.xMin;
        SquareVisiblity* end = entries.data() + row + span.xEnd;
        if (lighting.brighten) {
            const std::uint8_t* here = present.data() + row + span.xMin;
            for (SquareVisiblity* entry = first; entry < end; ++entry, ++here) {
                if (*here != 0 && entry->lightLevel < LightLevel::bright) {
                    entry->lightLevel = static_cast<LightLevel>(static_cast<int>(entry->lightLevel) + 1);
                }
            }
            continue;
        }
        // Squares without an entry are raised too: nothing reads them, and the row needs no test.
        for (SquareVisiblity* entry = first; entry < end; ++entry) {
            entry->lightLevel = std::max(entry->lightLevel, lighting.level);
        }
    }
}

// Callers settle first and pass only obscured entries, which keeps each index in revealed once.
void VisibleSquares::Reveal(std::size_t index) {
    entries[index].obscured = false;
    revealed.push_back(static_cast<std::uint32_t>(index));
    onStart = false;
}

void VisibleSquares::RevealEach(const std::vector<std::uint32_t>& indexes) {
    Settle();
    // Room for every index first, so that the loop writes through plain pointers.
    const std::size_t before = revealed.size();
    revealed.resize(before + indexes.size());
    std::uint32_t* out = revealed.data() + before;
    SquareVisiblity* entry = entries.data();
    const std::uint8_t* here = present.data();
    std::size_t added = 0;
    for (const std::uint32_t at : indexes) {
        // An index given twice finds its entry already revealed the second time and is not
        // recorded again.
        if (here[at] != 0 && entry[at].obscured) {
            entry[at].obscured = false;
            out[added++] = at;
        }
    }
    // Cuts the unused room: with 3 held before, 10 indexes and 4 reveals, the size goes from 13
    // down to 7.
    revealed.resize(before + added);
    if (added != 0) {
        onStart = false;
    }
}

void VisibleSquares::RevealInRange(const engine::RectInt& rect, std::int64_t range) {
    Walk(rect, range, [this](std::int64_t, std::int64_t, std::size_t at) {
        RevealAt(at);
        return false;
    });
}

void VisibleSquares::VisibleIndices(std::vector<std::uint32_t>& out) const {
    out.clear();
    if (count == 0) {
        return;
    }
    Settle();
    if (onlyRevealed) {
        for (const std::uint32_t at : revealed) {
            // A revealed square can still be dark, so being in the list is not enough.
            if (entries[at].Visible()) {
                out.push_back(at);
            }
        }
        return;
    }
    const auto size = static_cast<std::size_t>(std::int64_t{bounds.width} * bounds.height);
    for (std::size_t i = 0; i < size; ++i) {
        if (present[i] != 0 && entries[i].Visible()) {
            out.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

} // namespace talemoot
