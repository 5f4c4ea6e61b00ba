#pragma once

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/Vector.h"
#include "util/EnumNames.h"

#include <array>
#include <optional>
#include <vector>

namespace talemoot {

class MapPiece;

// Turns its tile and picks its mesh by rules over the eight squares around it.
class AutoAlign : public engine::ComponentOf<AutoAlign> {
public:
    enum class AdjacencyType { any = 0, exact = 1 };

    struct AutoTileRule {
        enum class TileRuleOption { either = 0, match = 1, doesntMatch = 2 };

        engine::MeshRef mesh;
        TileRuleOption ul = TileRuleOption::either;
        TileRuleOption l = TileRuleOption::either;
        TileRuleOption dl = TileRuleOption::either;
        TileRuleOption d = TileRuleOption::either;
        TileRuleOption dr = TileRuleOption::either;
        TileRuleOption r = TileRuleOption::either;
        TileRuleOption ur = TileRuleOption::either;
        TileRuleOption u = TileRuleOption::either;

        // The angle of the first of the four turns of the rule in which every option holds.
        std::optional<int32_t> Matches(const AutoAlign& align) const;
        bool RuleMatches(const AutoAlign& align, engine::Vector2Int direction, TileRuleOption option) const;
    };

    std::string_view TypeName() const override { return "AutoAlign"; }

    // The first rule that matches turns the tile and gives it the rule's mesh.
    void Align();
    bool IsAdjacent(engine::Vector2Int direction) const;

    AdjacencyType adjacencyType = AdjacencyType::any;
    std::vector<AutoTileRule> rules;

private:
    MapPiece* Piece() const;
};

template <> struct EnumNames<AutoAlign::AdjacencyType> {
    static constexpr std::array entries{
        EnumEntry<AutoAlign::AdjacencyType>{AutoAlign::AdjacencyType::any, "any"},
        EnumEntry<AutoAlign::AdjacencyType>{AutoAlign::AdjacencyType::exact, "exact"},
    };
};

template <> struct EnumNames<AutoAlign::AutoTileRule::TileRuleOption> {
    using Option = AutoAlign::AutoTileRule::TileRuleOption;
    static constexpr std::array entries{
        EnumEntry<Option>{Option::either, "either"},
        EnumEntry<Option>{Option::match, "match"},
        EnumEntry<Option>{Option::doesntMatch, "doesntMatch"},
    };
};

} // namespace talemoot
