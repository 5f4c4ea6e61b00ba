/*
 * Lays out one rectangular tavern room. GenerateMap clears what an earlier run left, draws the
 * room's size, lays the floor and sets the entrance, bar and bartender, then lets tables and after
 * them decorations take the space that remains. The list called tables is the shared record of
 * taken areas: it holds the bar's rectangle and the decorations' areas too, and FindFreeArea tests
 * candidates against it. That is why the bar has to be recorded before GenerateTables runs.
 */
#include "board/generators/TavernGenerator.h"

#include "board/generators/NameGenerator.h"
#include "rules/Entity.h"
#include "util/ListAndArrayExtensions.h"
#include "util/NumberText.h"
#include "util/Rand.h"
#include "util/RectIntExtensions.h"
#include "util/Units.h"

#include <algorithm>

namespace talemoot {
namespace {

constexpr int32_t randomAreaTries = 10;

} // namespace

const std::vector<MapGenerator::Option>& TavernGenerator::Options() const {
    static const std::vector<Option> options{SizeOption()};
    return options;
}

std::string TavernGenerator::DefaultMapName() const {
    return NameGenerator::instance ? NameGenerator::instance->Bar() : MapGenerator::DefaultMapName();
}

MapGenerator::Failure TavernGenerator::GenerateMap(const Choices& options) {
    tables.clear();
    patronId = 1;
    const int32_t length = BySize(options, 8, 12, 15);
    const int32_t width = Rand::R(6, length + 1);
    size = {length, width};
    tablesArea = {0, 0, length, width};
    if (mapPiece) {
        const std::string floor = TileText(*mapPiece);
        for (int32_t x = 0; x < length; ++x) {
            for (int32_t y = 0; y < width; ++y) {
                SetTile({x, y}, floor);
            }
        }
    }
    if (entrance) {
        // One column past the floor, whose last x is length - 1, so the entrance continues the
        // room's right side. With a width of 9 it lies at y 3.
        SetTile({length, width / 3}, TileText(*entrance));
    }
    if (barTemplate) {
        // Flush with the right side: in a room 12 long, a bar 2 wide starts at x 10 and covers 10
        // and 11.
        const Entity* bar = PlaceEntity({length - Footprint(*barTemplate).x, 1}, *barTemplate);
        tables.push_back(bar->RectInt());
    }
    if (Entity* bartender = PlacePerson({length - 2, 0})) {
        bartender->SetName("Bartender");
    }
    GenerateTables();
    PlaceDecorations();
    return std::nullopt;
}

void TavernGenerator::GenerateTables() {
    // Each success records another area, so the room fills up and the loop ends. It ends at the
    // first drawn template that finds no room, even if a smaller one would still fit.
    while (GenerateTable()) {
    }
}

void TavernGenerator::PlaceDecorations() {
    while (PlaceDecoration()) {
    }
}

bool TavernGenerator::GenerateTable() {
    const ModelTemplate* table = ListAndArrayExtensions::RandomElement(tableTemplates);
    if (!table) {
        return false;
    }
    // The margin leaves room for stools and patrons: a 1 by 1 table reserves 4 by 4 squares and
    // stands at (1, 2) within them, so neighbours on every side stay inside the reserved area.
    const std::optional<engine::RectInt> area = FindFreeArea(Footprint(*table) + engine::Vector2Int{3, 3});
    if (!area) {
        return false;
    }
    tables.push_back(*area);
    const engine::Vector2Int at = area->Position() + engine::Vector2Int{1, 2};
    const Entity* placed = PlaceEntity(at, *table);
    const int32_t stools = Rand::R(1, 5);
    const auto stoolSides = ListAndArrayExtensions::Shuffle(Units::directions);
    for (int32_t i = 0; i < stools && stoolTemplate; ++i) {
        PlaceEntity(at + stoolSides[static_cast<std::size_t>(i)], *stoolTemplate);
    }
    const int32_t patrons = Rand::R(1, 4);
    // Shuffled apart from the stools, so a patron's side need not have a stool.
    const auto patronSides = ListAndArrayExtensions::Shuffle(Units::directions);
    for (int32_t i = 0; i < patrons; ++i) {
        Entity* patron = PlacePerson(at + patronSides[static_cast<std::size_t>(i)]);
        if (!patron) {
            // Skipped before patronId grows, so the patrons' numbers have no gaps.
            continue;
        }
        patron->SetName("Bar Patron " + NumberText::Format(patronId));
        patron->transform.LookAt(placed->Position());
        patron->SetAngle(patron->Angle());
        ++patronId;
    }
    return true;
}

bool TavernGenerator::PlaceDecoration() {
    const ModelTemplate* decoration = ListAndArrayExtensions::RandomElement(decorationTemplates);
    if (!decoration) {
        return false;
    }
    // The extra row and column stay empty beside the decoration, which stands in the area's lower
    // corner.
    const std::optional<engine::RectInt> area =
        FindFreeArea(Footprint(*decoration) + engine::Vector2Int{1, 1});
    if (!area) {
        return false;
    }
    tables.push_back(*area);
    PlaceEntity(area->Position(), *decoration);
    return true;
}

std::optional<engine::RectInt> TavernGenerator::FindFreeArea(engine::Vector2Int areaSize) const {
    // Checked first, so that RandomSubRect is only asked for a size the room can hold.
    if (areaSize.x > tablesArea.width || areaSize.y > tablesArea.height) {
        return std::nullopt;
    }
    for (int32_t tries = 0; tries < randomAreaTries; ++tries) {
        const engine::RectInt area = RectIntExtensions::RandomSubRect(tablesArea, areaSize);
        if (AreaFree(area)) {
            return area;
        }
    }
    // Random tries can miss the last gap, so every corner is tested before giving up. Corners too
    // near the far edges fail the containment test: in a room 8 long, an area 4 wide cannot start
    // at x 5.
    for (int32_t y = tablesArea.yMin(); y < tablesArea.yMax(); ++y) {
        for (int32_t x = tablesArea.xMin(); x < tablesArea.xMax(); ++x) {
            const engine::RectInt area{x, y, areaSize.x, areaSize.y};
            if (RectIntExtensions::CompletelyContains(tablesArea, area) && AreaFree(area)) {
                return area;
            }
        }
    }
    return std::nullopt;
}

bool TavernGenerator::AreaFree(const engine::RectInt& area) const {
    return std::ranges::none_of(
        tables, [&](const engine::RectInt& taken) { return RectIntExtensions::Overlaps(taken, area); });
}

} // namespace talemoot
