#pragma once

#include "ui/Widget.h"

#include <optional>
#include <string>
#include <vector>

namespace talemoot {

class AbilityData;
class ClassLevel;
class LevelUpAbilityView;
class PlayerCharacter;

// What shows feature rows: the character builder and the level-up dialog. A path row's pick
// decides which path rows follow it.
class FeatureRowsOwner {
public:
    virtual ~FeatureRowsOwner() = default;
    // The pick of a path row changed to pathName (none when the row offers nothing).
    virtual void PathChanged(const std::optional<std::string>& pathName) = 0;
};

// A column of feature rows that knows whose they are, so that a row can find its owner by
// walking up its parents.
class FeatureRowList : public ui::Widget {
public:
    explicit FeatureRowList(FeatureRowsOwner& rowsOwner);

    // A new row at the bottom ("Row", "Row#2", ...), filled.
    LevelUpAbilityView& Add(const AbilityData* feature, const ClassLevel* classLevel,
                            const PlayerCharacter* character);
    // Every row in order, hidden ones included.
    std::vector<LevelUpAbilityView*> Rows() const;
    // Removes every row at once.
    void Clear();

    FeatureRowsOwner& owner;
};

// The list a widget lies in, or null.
FeatureRowList* EnclosingRowList(const ui::Widget& widget);

} // namespace talemoot
