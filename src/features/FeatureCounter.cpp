/*
 * Keeps use counters as text in a class level's variables. Write and Mark take the copy already in
 * the change, or else a copy of the level, alter it and set it back, so the level passed in stays
 * as it was. Append does the same through a fresh "modify" record.
 */
#include "features/FeatureCounter.h"

#include "rules/Character.h"
#include "rules/ClassLevel.h"
#include "sync/ChangeData.h"
#include "util/NumberText.h"

#include <algorithm>
#include <limits>

namespace talemoot::FeatureCounter {
namespace {

// The sum or product of two 32-bit values fits in 64 bits, so nothing overflows before the clamp:
// 2147483647 + 1 stays 2147483647.
int32_t Held(int64_t value) {
    constexpr int64_t least = std::numeric_limits<int32_t>::min();
    constexpr int64_t most = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, least, most));
}

// The copy of level the change holds already, or a fresh one.
ClassLevel Stored(const ChangeData& change, const ClassLevel& level) {
    // Dereferences characterClass, so callers must rule out a null class first.
    return change.GetClassLevel(*level.characterClass).value_or(level);
}

} // namespace

int32_t Get(const ClassLevel* level, std::string_view key) {
    if (!level) {
        return 0;
    }
    const auto text = level->variables.Get(key);
    const int32_t count = text ? NumberText::ParseInt(*text).value_or(0) : 0;
    return std::max(count, 0);
}

void Clear(StringMap* classVariables, std::string_view key) {
    if (classVariables) {
        classVariables->Remove(key);
    }
}

int32_t Add(int32_t a, int32_t b) {
    return Held(int64_t{a} + int64_t{b});
}

int32_t Multiply(int32_t a, int32_t b) {
    return Held(int64_t{a} * int64_t{b});
}

void Write(ChangeData& change, const ClassLevel& level, std::string_view key, int32_t by) {
    if (!level.characterClass) {
        return; // a class level without a class has nowhere to be stored
    }
    ClassLevel copy = Stored(change, level);
    // Counts from the copy, not from level: two writes of 1 into the same change take a counter
    // from 2 to 4, where reading level would give 3 both times.
    copy.variables.Set(key, Add(Get(&copy, key), by));
    change.Set(copy);
}

void Mark(ChangeData& change, const ClassLevel& level, std::string_view key, std::string_view value) {
    if (!level.characterClass) {
        return;
    }
    ClassLevel copy = Stored(change, level);
    copy.variables.Set(key, value);
    change.Set(copy);
}

void Append(const Character& character, const ClassLevel& level, std::string_view key,
            std::vector<ChangeData>& changes, int32_t by) {
    // The record is appended even when Write stores nothing in it because the level has no class.
    ChangeData change = character.ModifyChange();
    Write(change, level, key, by);
    changes.push_back(std::move(change));
}

} // namespace talemoot::FeatureCounter
