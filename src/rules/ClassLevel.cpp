/*
 * Answers which features a class level grants and stores class levels in change records. The level
 * and other choices live as text in variables, so a level is read from there on each call.
 * Features come from the class's table, plus the table of the chosen path once Path() finds one.
 * In a change record the class's name is the key and the variables' text the value, which
 * GetClassLevel turns back into a ClassLevel.
 */
#include "rules/ClassLevel.h"

#include "features/ChoosePathData.h"
#include "rules/CharacterClass.h"
#include "rules/CharacterClassManager.h"
#include "rules/CharacterClassPath.h"
#include "sync/ChangeData.h"
#include "sync/ChangeDataCodec.h"
#include "sync/ErrorLogger.h"

#include <algorithm>
#include <stdexcept>

namespace talemoot {
namespace {

constexpr std::string_view levelKey = "level";

using AbilityList = std::vector<const AbilityData*>;

// The first such feature in the list wins; null when there is none.
const ChoosePathData* ChoosePathFeature(const AbilityList& abilities) {
    for (const AbilityData* ability : abilities) {
        if (const auto* choosePath = dynamic_cast<const ChoosePathData*>(ability)) {
            return choosePath;
        }
    }
    return nullptr;
}

void Append(AbilityList& to, const AbilityList& more) {
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace

int32_t ClassLevel::Level() const {
    // A missing level counts as 0. SetLevel stores its argument unchecked, so this clamp is what
    // keeps readers within 0 to maxLevel.
    return std::clamp(variables.GetIntDefault(levelKey, 0), 0, maxLevel);
}

void ClassLevel::SetLevel(int32_t level) {
    variables.Set(levelKey, level);
}

const CharacterClassPath* ClassLevel::Path() const {
    if (characterClass == nullptr) {
        return nullptr;
    }
    // Reads the class's own table rather than Abilities(), which itself calls Path() and would
    // recurse without end.
    const ChoosePathData* choosePath =
        ChoosePathFeature(CharacterClassAbilityExtensions::ForLevel(characterClass->abilities, Level()));
    // A class that offers no path at this level is a normal case and isn't logged, unlike a choice
    // that matches no path.
    if (choosePath == nullptr) {
        return nullptr;
    }
    const std::vector<std::string> choices = choosePath->ChoicesMade(this, nullptr);
    const std::string choice = choices.empty() ? std::string() : choices.front();
    if (const CharacterClassPath* path = characterClass->GetPath(choice)) {
        return path;
    }
    ErrorLogger::Log("path not found: " + choice + " for class: " + ToString());
    return nullptr;
}

// Class features come first, then those of the path, both for the same level. Without a class the
// list is empty.
std::vector<const AbilityData*> ClassLevel::Abilities() const {
    if (characterClass == nullptr) {
        return {};
    }
    const int32_t level = Level();
    AbilityList abilities = CharacterClassAbilityExtensions::ForLevel(characterClass->abilities, level);
    if (const CharacterClassPath* path = Path()) {
        Append(abilities, CharacterClassAbilityExtensions::ForLevel(path->abilities, level));
    }
    return abilities;
}

// Looks only at the class's own table, so path features are not part of the result.
std::vector<const AbilityData*> ClassLevel::AbilitiesForNextLevel() const {
    if (characterClass == nullptr) {
        return {};
    }
    return CharacterClassAbilityExtensions::NewForLevel(characterClass->abilities, Level() + 1);
}

std::vector<const AbilityData*> ClassLevel::NewAbilitiesForCurrentLevel() const {
    if (characterClass == nullptr) {
        return {};
    }
    const int32_t level = Level();
    AbilityList abilities = CharacterClassAbilityExtensions::NewForLevel(characterClass->abilities, level);
    if (const CharacterClassPath* path = Path()) {
        for (const AbilityData* ability :
             CharacterClassAbilityExtensions::NewForLevel(path->abilities, level)) {
            // Compares pointers, so a feature is skipped only if the very same object is already
            // listed from the class's table.
            if (std::ranges::find(abilities, ability) == abilities.end()) {
                abilities.push_back(ability);
            }
        }
    }
    return abilities;
}

std::string ClassLevel::ToString() const {
    return (characterClass ? characterClass->name : std::string()) + ":" + variables.ToString();
}

// Class levels in change records: under the class's name, the variables' text alone.

void ChangeData::Set(const ClassLevel& classLevel) {
    // The class's name is the record's key, so a level without a class can't be stored.
    if (classLevel.characterClass == nullptr) {
        throw std::invalid_argument("a class level without a class has no key");
    }
    StoreText(classLevel.characterClass->name, classLevel.variables.ToString());
}

std::optional<ClassLevel> ChangeData::GetClassLevel(const CharacterClass& characterClass) const {
    const std::string* text = Value(characterClass.name);
    // An absent key, an empty text and the codec's empty list all mean that the record holds no
    // level for this class.
    if (text == nullptr || text->empty() || *text == ChangeDataCodec::emptyList) {
        return std::nullopt;
    }
    return ClassLevel(characterClass, StringMap::Parse(*text));
}

// Tries each class from Classes() as a key, so the result follows that order and leaves out levels
// of classes not listed there.
std::vector<ClassLevel> ChangeData::GetClassLevels() const {
    std::vector<ClassLevel> levels;
    for (const CharacterClass* characterClass : CharacterClassManager::Classes()) {
        if (auto level = GetClassLevel(*characterClass)) {
            levels.push_back(std::move(*level));
        }
    }
    return levels;
}

} // namespace talemoot
