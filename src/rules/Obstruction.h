#pragma once

#include <cstdint>
#include <string>

namespace talemoot {

// What a thing does to a mover in its squares; the movement rules combine the answers of every
// occupant of a square.
struct Obstruction {
    static Obstruction Blocked() { return {0, true, true}; }
    static Obstruction Open() { return {0, false, true}; }
    static Obstruction Difficult() { return {1, false, true}; }
    static Obstruction OpenCantStop() { return {0, false, false}; }
    static Obstruction DifficultCantStop() { return {1, false, false}; }

    // "{difficultTerrain: 1, blocked:False, canStop:True}"
    std::string ToString() const;

    // Extra squares of movement a step into the square costs.
    int32_t difficultTerrain = 0;
    bool blocked = false;
    bool canStop = true;
    // Set only by the movement rules when a creature squeezes.
    bool squeeze = false;

    friend bool operator==(const Obstruction&, const Obstruction&) = default;
};

} // namespace talemoot
