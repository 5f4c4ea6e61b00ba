#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace talemoot {

class ChangeData;
class Character;
class ClassLevel;
class StringMap;

// The use counters features keep in the variables of the class level that grants them. A use
// never edits the class level: it stores a changed copy of the whole class level in the
// character's "modify" record. Counters arrive from other devices, so every sum here stops at
// the ends of the int range instead of overflowing.
namespace FeatureCounter {

// The counter under key; absent, unreadable or negative text counts 0, and no class level
// counts 0 too.
int32_t Get(const ClassLevel* level, std::string_view key);

// A rest's clearing of the counter; a racial trait has no class variables.
void Clear(StringMap* classVariables, std::string_view key);

// a + b held at the ends of the int range.
int32_t Add(int32_t a, int32_t b);
// a * b held at the ends of the int range.
int32_t Multiply(int32_t a, int32_t b);

// Stores into change a copy of level with the counter moved by `by`. When change already holds
// a copy of that class (another write of the same use), that copy is changed instead, so the
// two writes keep each other. A class level without a class stores nothing.
void Write(ChangeData& change, const ClassLevel& level, std::string_view key, int32_t by = 1);

// Stores into change, as Write does, a copy of level with the key set to that text: the marks of
// features used once between rests.
void Mark(ChangeData& change, const ClassLevel& level, std::string_view key, std::string_view value);

// Appends the character's "modify" record holding the written copy.
void Append(const Character& character, const ClassLevel& level, std::string_view key,
            std::vector<ChangeData>& changes, int32_t by = 1);

} // namespace FeatureCounter
} // namespace talemoot
