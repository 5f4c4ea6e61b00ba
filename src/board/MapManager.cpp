/*
 * Keeps the set of maps and the tile grid of the one being shown. Requests such as AddMap and
 * Rename only send change records; the Process methods apply such records to the set, and a change
 * of the shown map goes through DelayedLoad, ShowPending and Load to DecodeInto. Edits to the grid
 * go through Set down to Place or Erase and stay local until Save sends them. Cells and undo
 * versions hold text numbers, indices into knownTexts, so those numbers, the cells and the undo
 * log must be reset together.
 */
#include "board/MapManager.h"

#include "board/CameraManager.h"
#include "board/EntityClasses.h"
#include "board/MapData.h"
#include "board/MapPiece.h"
#include "board/ModelManager.h"
#include "board/ModelTemplate.h"
#include "engine/Collider.h"
#include "engine/Scene.h"
#include "platform/DiagnosticLog.h"
#include "platform/StoredSettings.h"
#include "play/PlayManager.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "sync/Game.h"
#include "sync/LogManager.h"
#include "sync/ScreenPort.h"
#include "util/NumberText.h"
#include "util/StringExtensions.h"
#include "util/UnicodeCase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <set>

namespace talemoot {
namespace {

// Whether the log took it.
bool Send(ChangeData record) {
    return LogManager::instance && LogManager::instance->SendChange(std::move(record));
}

constexpr std::string_view tooLargeToast = "Cannot edit square, map too large";

// The four side steps drive flooding and alignment; the eight neighbour steps, diagonals included,
// drive the display refresh.
constexpr std::array<Square, 4> sideSteps{Square{0, 1}, Square{1, 0}, Square{0, -1}, Square{-1, 0}};
constexpr std::array<Square, 8> neighbourSteps{Square{0, 1},  Square{1, 0}, Square{0, -1},  Square{-1, 0},
                                               Square{-1, 1}, Square{1, 1}, Square{-1, -1}, Square{1, -1}};

// Held at the ends of the int range: no tile stands that far out, so a neighbour there is empty
// whichever square it names.
Square Step(Square square, Square step) {
    const auto along = [](int32_t from, int32_t by) {
        // The sum is made in 64 bits, so a step past INT32_MAX is clamped instead of overflowing.
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{from} + by, INT32_MIN, INT32_MAX));
    };
    return {along(square.x, step.x), along(square.y, step.y)};
}

// Walks the squares reached from the start through side steps, breadth first, each once;
// `spread` is called on each and says whether the walk goes on from it. False when more than
// `limit` squares were reached.
template <typename Spread> bool Flood(Square start, std::size_t limit, Spread spread) {
    std::deque<Square> frontier{start};
    std::set<Square> visited;
    while (!frontier.empty()) {
        const Square next = frontier.front();
        frontier.pop_front();
        // A square can be queued twice before it is visited, as (1, 1) is from both (0, 1) and (1,
        // 0); the insert lets only the first through.
        if (!visited.insert(next).second) {
            continue;
        }
        // Squares where the walk stops count as well. An empty 10 by 10 room reaches its 100
        // squares and the 40 wall squares beside them, 140 in all.
        if (visited.size() > limit) {
            return false;
        }
        if (!spread(next)) {
            continue;
        }
        for (const Square step : sideSteps) {
            const Square beside = Step(next, step);
            if (!visited.contains(beside)) {
                frontier.push_back(beside);
            }
        }
    }
    return true;
}

} // namespace

MapManager::~MapManager() = default;

// ---- The map set.

std::vector<Map*> MapManager::Maps() const {
    std::vector<Map*> all;
    all.reserve(maps.size());
    for (const auto& map : maps) {
        all.push_back(map.get());
    }
    return all;
}

Map* MapManager::Get(std::string_view mapId) const {
    const auto found =
        std::ranges::find(maps, mapId, [](const auto& map) { return std::string_view(map->id); });
    return found == maps.end() ? nullptr : found->get();
}

bool MapManager::World() {
    return instance && instance->visibleMap && instance->visibleMap->world;
}

// Names are compared in lower case. Excepting the map's own id lets "cave" be renamed to "Cave";
// an empty exceptId excepts no map.
bool MapManager::NameTaken(std::string_view mapName, std::string_view exceptId) const {
    const std::string lower = UnicodeCase::Lower(mapName);
    return std::ranges::any_of(maps, [&](const auto& map) {
        return (exceptId.empty() || map->id != exceptId) && UnicodeCase::Lower(map->name) == lower;
    });
}

// Tries the name itself and then the numbers 1 to 100 after it: with "Cave" and "cave 1" taken,
// the answer is "Cave 2".
std::optional<std::string> MapManager::UniqueMapName(std::string_view baseName) const {
    for (int32_t n = 0; n <= 100; ++n) {
        std::string candidate(baseName);
        if (n > 0) {
            candidate += " " + NumberText::Format(n);
        }
        if (!NameTaken(candidate)) {
            return candidate;
        }
    }
    ErrorLogger::Log("Could not find a unique name");
    return std::nullopt;
}

// Counting starts at the number of maps and passes over ids in use: with "0", "1" and "3" present
// it tries "3" and returns "4". The id counts as used only once a map with it is in the set, not
// when it is handed out.
std::string MapManager::NewMapId() const {
    for (auto n = static_cast<int64_t>(maps.size());; ++n) {
        std::string id = NumberText::Format(n);
        if (!Get(id)) {
            return id;
        }
    }
}

// The map is not in the set when this returns: ProcessAddMap puts it there when it handles the
// record.
std::optional<std::string> MapManager::AddMap(std::string_view mapName, bool world) {
    if (mapName.empty()) {
        ScreenPort::Prompt("can't use empty name");
        return std::nullopt;
    }
    std::string id = NewMapId();
    ChangeData record;
    record.Set("type", "add_map");
    record.Set("map_id", id, true);
    record.Set("name", mapName, true);
    // A new Map is no world map and has the player vision setting, so only a world map needs these
    // two keys.
    if (world) {
        record.Set("world", true);
        record.Set("vision_setting", VisionSetting::omni);
    }
    // A refused record brings no map, so there is no id to show or mark as used.
    if (!Send(std::move(record))) {
        return std::nullopt;
    }
    return id;
}

bool MapManager::Rename(std::string_view id, std::string_view newName) {
    // The map's own id is excepted, so changing only the case of its name is not refused.
    if (NameTaken(newName, id)) {
        ScreenPort::Get().Flash("Name already taken.");
        return false;
    }
    ChangeData record;
    record.Set("type", "edit_map");
    record.Set("map_id", id, true);
    record.Set("name", newName, true);
    return Send(std::move(record));
}

// Sends one batch, the map's removal first and then its entities' deletions. The set itself
// changes in ProcessRemoveMap, which refuses the current map once more.
void MapManager::Remove(std::string_view mapId) {
    if (currentMap && currentMap->id == mapId) {
        ScreenPort::Prompt("Canot remove current map");
        return;
    }
    const Map* map = Get(mapId);
    if (!map) {
        ScreenPort::Prompt("Unknown id: " + std::string(mapId));
        return;
    }
    std::vector<ChangeData> changes;
    ChangeData record;
    record.Set("type", "remove_map");
    record.Set("map_id", mapId, true);
    changes.push_back(std::move(record));
    for (const Entity* entity : map->Entities()) {
        // Only entities without a parent are asked for their deletions here; one that has a parent
        // is passed over.
        if (entity->Parent() == nullptr) {
            entity->DeleteChanges(changes);
        }
    }
    if (LogManager::instance) {
        LogManager::instance->SendChanges(std::move(changes));
    }
}

// The map shown here can differ from the current one; this asks for the shown map to become
// current. currentMap itself moves when DelayedLoad handles the record.
void MapManager::SetCurrentMap() {
    if (VisibleMapIsCurrent()) {
        ScreenPort::Prompt("This is already the current map.");
        return;
    }
    std::vector<ChangeData> changes;
    SetCurrentMapChanges(changes);
    if (LogManager::instance) {
        LogManager::instance->SendChanges(std::move(changes));
    }
}

void MapManager::SetCurrentMapChanges(std::vector<ChangeData>& changes) const {
    ChangeData record;
    record.Set("type", "set_current_map");
    record.Set("map_id", visibleMap ? visibleMap->id : std::string(), true);
    changes.push_back(std::move(record));
}

// Sends the lighting without touching the shown map, whose own settings change when ProcessEditMap
// applies the record.
bool MapManager::SaveLighting(const LightingSettings& lighting) {
    if (!visibleMap) {
        return false;
    }
    ChangeData record = visibleMap->ModifyChange();
    record.Set("lighting", lighting);
    return Send(std::move(record));
}

// With clearStartMap the set is left empty; otherwise it is left with only the start map.
void MapManager::Clear(bool clearStartMap) {
    ClearMap();
    // Stopped along with the id it would load, so that no waiting load runs against the new set.
    delayedLoad.Stop();
    mapIdToLoad.clear();
    // Both pointers may point into maps or at generationMap, so they are dropped before their
    // targets are freed.
    currentMap = nullptr;
    visibleMap = nullptr;
    generationMap.reset();
    maps.clear();
    if (!clearStartMap) {
        SetDefault();
    }
    ForgetTexts();
}

// Clearing the set leaves the two map pointers stale, so both are set again before returning.
void MapManager::SetDefault() {
    maps.clear();
    Map& start = Add(std::string(startMapId), std::string(startMapName));
    currentMap = &start;
    visibleMap = &start;
}

void MapManager::PrepForGeneration() {
    ClearMap();
    // This map is owned apart from the set: Maps and Get by id do not find it, and it lasts until
    // Load, Clear or another call here drops it.
    generationMap = std::make_unique<Map>(NewMapId(), "New Map");
    visibleMap = generationMap.get();
}

void MapManager::ProcessAddMap(const ChangeData& record) {
    const auto mapId = record.Get("map_id");
    if (!mapId) {
        ErrorLogger::Log("no map id passed: " + record.ToString());
        return;
    }
    const auto mapName = record.Get("name");
    if (!mapName) {
        ErrorLogger::Log("no map name passed: " + record.ToString());
        return;
    }
    auto map = std::make_unique<Map>(*mapId, *mapName);
    // Update runs before the map enters the set, so its other keys are in place when it is first
    // found there.
    map->Update(record);
    const auto existing = std::ranges::find(maps, *mapId, [](const auto& m) { return m->id; });
    if (existing == maps.end()) {
        maps.push_back(std::move(map));
        return;
    }
    ErrorLogger::Log("Map " + *mapId + " already exists, replacing!");
    // Whoever pointed at the old map now points at its replacement.
    Map* old = existing->get();
    *existing = std::move(map);
    // The old map is already freed; its address is only compared here, not read through.
    if (currentMap == old) {
        currentMap = existing->get();
    }
    if (visibleMap == old) {
        visibleMap = existing->get();
    }
}

// Reports either failure itself, so a caller that gets null has only to return.
Map* MapManager::RecordMap(const ChangeData& record, std::string_view notFoundReport) {
    const auto mapId = record.Get("map_id");
    if (!mapId) {
        ErrorLogger::Log("no map id passed: " + record.ToString());
        return nullptr;
    }
    Map* map = Get(*mapId);
    if (!map) {
        ErrorLogger::Log(std::string(notFoundReport) + *mapId);
    }
    return map;
}

void MapManager::ProcessEditMap(const ChangeData& record) {
    Map* map = RecordMap(record, "no map found for id: ");
    if (!map) {
        return;
    }
    map->Update(record);
    // With a game open, even a change of name loads the shown grid again from the map's data,
    // which also restarts the undo log.
    if (map == visibleMap) {
        DelayedLoad(map->id, false);
    }
}

void MapManager::ProcessRemoveMap(const ChangeData& record) {
    Map* map = RecordMap(record, "map not found: ");
    if (!map) {
        return;
    }
    if (map == currentMap) {
        ErrorLogger::Log("Can't delete current map: ");
        return;
    }
    const bool wasShown = map == visibleMap;
    if (wasShown) {
        // Cleared before the map is erased, so the pointer does not outlive it.
        visibleMap = nullptr;
    }
    std::erase_if(maps, [&](const auto& m) { return m.get() == map; });
    // The current map was refused above, so it is still in the set and can take the place of the
    // removed one.
    if (wasShown && currentMap) {
        Load(currentMap->id);
    }
}

void MapManager::ProcessSetCurrentMap(const ChangeData& record) {
    const auto mapId = record.Get("map_id");
    if (!mapId) {
        ErrorLogger::Log("no map id passed: " + record.ToString());
        return;
    }
    DelayedLoad(*mapId, true);
}

// The current map changes at once, but showing it waits while the log is skipping. A later call
// replaces the waiting id, so three changes of map during a skip load only the third.
void MapManager::DelayedLoad(std::string_view mapId, bool setCurrent) {
    Map* map = Get(mapId);
    if (!map) {
        ErrorLogger::Log("no such map: " + std::string(mapId));
        return;
    }
    if (setCurrent) {
        Diagnostic("Set current map to: " + map->name);
        currentMap = map;
    }
    mapIdToLoad = map->id;
    if (!LogManager::Skipping()) {
        // A routine still waiting would run ShowPending later with the id already taken, so it is
        // stopped first.
        delayedLoad.Stop();
        ShowPending();
        return;
    }
    // One waiting routine is enough, because it reads mapIdToLoad only when it resumes.
    if (!delayedLoad.Running()) {
        delayedLoad = StartRoutine(LoadWhenPlaybackAllows());
    }
}

engine::Routine MapManager::LoadWhenPlaybackAllows() {
    co_await engine::WaitUntil([] { return !LogManager::Skipping(); });
    ShowPending();
}

void MapManager::ShowPending() {
    // Taken and cleared in one step. The map may have been removed during the wait; then Load
    // reports it, or without an open game visibleMap stays as it was.
    const std::string id = std::exchange(mapIdToLoad, {});
    if (PlayManager::instance && PlayManager::instance->currentGame) {
        Load(id);
    } else if (Map* map = Get(id)) {
        // Without an open game nothing is drawn; the map is still the one shown.
        visibleMap = map;
    }
}

// The key carries the open game's id, so each game has its own list.
std::string MapManager::RecentKey() const {
    const std::string gameId = PlayManager::instance && PlayManager::instance->currentGame
                                   ? PlayManager::instance->currentGame->id
                                   : "";
    return "recently_used_maps-" + gameId;
}

// The ids come oldest first, in the order AddRecent stores them.
std::vector<std::string> MapManager::RecentlyUsedMapIds() const {
    if (!settings) {
        return {};
    }
    const std::string stored = settings->GetString(RecentKey());
    if (stored.empty()) {
        return {};
    }
    return StringExtensions::Split(stored, ",");
}

void MapManager::AddRecent(std::string_view mapId) {
    if (!settings) {
        return;
    }
    std::vector<std::string> ids = RecentlyUsedMapIds();
    // Removed before it is appended, so an id stands once, at the newest end: "a,b,c" with "a"
    // added becomes "b,c,a".
    std::erase(ids, mapId);
    ids.emplace_back(mapId);
    if (ids.size() > numRecentlyUsed) {
        // The oldest ids stand at the front, so the excess is cut there.
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(numRecentlyUsed));
    }
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        joined += (i > 0 ? "," : "") + ids[i];
    }
    settings->SetString(RecentKey(), joined);
}

// Ranks each map by its place in the stored list and sorts downwards: the latest comes first, and
// maps not in the list rank -1 and follow in set order, which the stable sort keeps. Ids of maps
// no longer in the set match nothing.
std::vector<Map*> MapManager::RecentlyUsedMaps() const {
    const std::vector<std::string> ids = RecentlyUsedMapIds();
    const auto rank = [&](const Map* map) {
        const auto found = std::ranges::find(ids, map->id);
        return found == ids.end() ? -1 : static_cast<std::ptrdiff_t>(found - ids.begin());
    };
    std::vector<Map*> ordered = Maps();
    std::ranges::stable_sort(ordered, std::ranges::greater{}, rank);
    return ordered;
}

// The reference is to the map itself, not to the vector's slot, so it holds when the vector grows.
Map& MapManager::Add(std::string mapId, std::string mapName) {
    return *maps.emplace_back(std::make_unique<Map>(std::move(mapId), std::move(mapName)));
}

void MapManager::Diagnostic(std::string_view line) const {
    GetScene().GetLog().Log(line);
}

void MapManager::MarkOccupancyStale() const {
    if (ModelManager::instance) {
        ModelManager::instance->MapUpdated();
    }
}

// Called by Place and Erase once mapData holds the change. ClearMap resets the notes instead,
// since all squares change at once.
void MapManager::PiecesChanged(Square square) {
    piecesRevision = ++piecesRevisions;
    pieceChanges.Note(piecesRevision, square.Point());
    MarkOccupancyStale();
}

// ---- The grid.

MapPiece* MapManager::Get(Square square) const {
    const auto found = mapData.find(square);
    return found == mapData.end() ? nullptr : found->second.piece;
}

// A number is the text's index in knownTexts and stands until ForgetTexts, so texts can be
// compared as integers. A text not seen before is added.
std::uint32_t MapManager::TextNumber(std::string_view text) const {
    if (const auto found = textNumbers.find(text); found != textNumbers.end()) {
        return found->second;
    }
    const auto number = static_cast<std::uint32_t>(knownTexts.size());
    knownTexts.push_back(KnownText{std::string(text), {}, std::nullopt});
    textNumbers.emplace(knownTexts.back().text, number);
    return number;
}

// A tile can change its own text, for instance when it is aligned, so the number kept in the cell
// is renewed here only when the tile says so.
std::uint32_t MapManager::CellText(const Cell& cell) const {
    if (cell.piece->TextChanged()) {
        cell.text = TextNumber(cell.piece->TileText());
        cell.piece->TextTaken();
    }
    return cell.text;
}

void MapManager::TakeTexts() const {
    // The count is shared by all pieces; while it stands still, no cell needs a look. After this
    // call cell.text can be read directly, as GetPalette, SaveChange and RecordUndo do.
    if (textsTakenAt == MapPiece::TextChanges()) {
        return;
    }
    for (const auto& [square, cell] : mapData) {
        CellText(cell);
    }
    textsTakenAt = MapPiece::TextChanges();
}

// The old numbers mean nothing once the texts are gone, so tiles still in place are marked to be
// numbered again and the undo log shrinks to one empty version.
void MapManager::ForgetTexts() {
    knownTexts.clear();
    textNumbers.clear();
    for (const auto& [square, cell] : mapData) {
        cell.piece->MarkTextChanged();
    }
    undoLog.assign(1, MapVersion{});
    undoVersion = 0;
    savedVersion = 0;
}

// Calls the step on the piece, if there is one, and then on the tiles around its square. A null
// piece is normal: after an erased or refused square the neighbours still need the call.
template <std::size_t N>
void MapManager::EachAround(MapPiece* piece, Square square, const std::array<Square, N>& steps,
                            void (MapPiece::*step)()) const {
    if (piece) {
        (piece->*step)();
    }
    for (const Square each : steps) {
        if (MapPiece* neighbour = Get(Step(square, each))) {
            (neighbour->*step)();
        }
    }
}

// One edit as the tools make it: the tile and its eight neighbours are refreshed, then the tile
// and its four side neighbours are aligned. No undo version is made; the caller does that with
// RecordUndo at the end of the stroke.
void MapManager::Set(Square square, const std::optional<std::string>& s) {
    EachAround(SetBasic(square, s, false), square, sideSteps, &MapPiece::AutoAlign);
}

MapPiece* MapManager::SetBasic(Square square, const std::optional<std::string>& s, bool loading) {
    MapPiece* piece = DoSet(square, s, loading);
    EachAround(piece, square, neighbourSteps, &MapPiece::RefreshDisplay);
    return piece;
}

// For a text already numbered, as in an undo version. Like the other SetBasic it aligns nothing,
// so RestoreVersion puts the tiles back with the texts they were recorded with.
MapPiece* MapManager::SetBasic(Square square, std::uint32_t text, bool loading) {
    MapPiece* piece = Place(square, text, loading);
    EachAround(piece, square, neighbourSteps, &MapPiece::RefreshDisplay);
    return piece;
}

MapPiece* MapManager::DoSet(Square square, const std::optional<std::string>& s, bool loading) {
    if (!s) {
        Erase(square);
        // Erase leaves the bounds alone, since Place also uses it for a square that is filled
        // again at once; a plain erase must shrink them here.
        RecalculateBounds();
        return nullptr;
    }
    return Place(square, TextNumber(*s), loading);
}

void MapManager::Erase(Square square) {
    const auto held = mapData.find(square);
    if (held == mapData.end()) {
        return;
    }
    MapPiece* piece = held->second.piece;
    mapData.erase(held);
    // A row is dropped when its count reaches zero, so the first and last keys of tilesPerRow are
    // the lowest and highest rows in use, as RecalculateBounds needs.
    if (auto row = tilesPerRow.find(square.y); row != tilesPerRow.end() && --row->second == 0) {
        tilesPerRow.erase(row);
    }
    PiecesChanged(square);
    PooledDestroy(*piece);
}

MapPiece* MapManager::Place(Square square, std::uint32_t text, bool loading) {
    if (const auto held = mapData.find(square); held != mapData.end()) {
        // The tile already has this text, so it stays, with no new revision and no trip through
        // the pool. CellText is asked because the number in the cell may be out of date.
        if (CellText(held->second) == text) {
            return held->second.piece;
        }
        // The square lies within the bounds already, so the size check below cannot refuse it
        // after its old tile is gone.
        Erase(square);
    }
    if (mapData.empty()) {
        // With no tiles the old bounds have no meaning, so the first tile starts them anew.
        currentBounds = engine::RectInt{square.x, square.y, 1, 1};
    } else if (!currentBounds.Contains(square.Point())) {
        // The far ends are exclusive and worked out in 64 bits. Bounds from 0 with a width of 10
        // and a tile at 12 give xMin 0, xMax 13 and a width of 13.
        const int64_t xMin = std::min<int64_t>(square.x, currentBounds.xMin());
        const int64_t yMin = std::min<int64_t>(square.y, currentBounds.yMin());
        const int64_t xMax = std::max<int64_t>(int64_t{square.x} + 1, currentBounds.xMax());
        const int64_t yMax = std::max<int64_t>(int64_t{square.y} + 1, currentBounds.yMax());
        const bool tooLarge = xMax - xMin > maxMapDimension || yMax - yMin > maxMapDimension;
        // Even while loading, a side must fit the bounds' numbers.
        const bool unrepresentable = xMax - xMin > MapData::maxSide || yMax - yMin > MapData::maxSide;
        // Loading may pass the editing limit but not maxSide, beyond which Decode would refuse the
        // grid when it is read back.
        if ((!loading && tooLarge) || unrepresentable) {
            RefuseTooLarge();
            return nullptr;
        }
        currentBounds = engine::RectInt{static_cast<int32_t>(xMin), static_cast<int32_t>(yMin),
                                        static_cast<int32_t>(xMax - xMin), static_cast<int32_t>(yMax - yMin)};
    }
    // Split once for every tile given the text; the deque keeps it in place meanwhile.
    KnownText& known = knownTexts[text];
    if (known.parts.empty()) {
        known.parts = StringExtensions::Split(known.text, ":");
    }
    const std::vector<std::string>& parts = known.parts;
    MapPiece* piece = PooledCreate(parts.front());
    if (!piece) {
        // The bounds may have grown, or the old tile may be gone, before it turned out that no
        // piece could be made.
        RecalculateBounds();
        return nullptr;
    }
    piece->SetPositionInt(square.Point());
    // Decoding places the squares in their order: each goes at the end.
    const auto after =
        mapData.empty() || mapData.rbegin()->first < square ? mapData.end() : mapData.lower_bound(square);
    mapData.emplace_hint(after, square, Cell{piece, text});
    ++tilesPerRow[square.y];
    PiecesChanged(square);
    // A text of a single part has nothing to load, so it does not count as whole and the tile is
    // asked for its text later.
    bool whole = parts.size() > 1 && piece->Load(parts);
    if (!templatesByModel.contains(parts.front())) {
        // The model has no template, so the tile holds on to the full text it was given.
        piece->standInText = known.text;
        whole = true;
    }
    // A text that loads whole shows the same on every tile, so the first tile given it tells
    // whether the text itself is the tile text; otherwise the tile makes its text when asked.
    if (whole && !known.shownAsGiven) {
        known.shownAsGiven = piece->TileText() == known.text;
    }
    // When the tile shows the text as given, the number stored in its cell is already right;
    // otherwise CellText must fetch the tile's own text.
    if (whole && *known.shownAsGiven) {
        piece->TextTaken();
    } else {
        piece->MarkTextChanged();
    }
    return piece;
}

void MapManager::RefuseTooLarge() {
    // heldRefusals has a value only while the toast is held. A stroke then counts its refusals and
    // shows one toast at its release.
    if (heldRefusals) {
        ++*heldRefusals;
    } else {
        ScreenPort::Get().Flash(tooLargeToast);
    }
}

// leftOut speaks for squares the caller did not even try, which also deserve the toast. Ending the
// hold comes first, so later refusals flash at once again.
void MapManager::ReleaseTooLargeToast(bool leftOut) {
    const bool refused = heldRefusals.value_or(0) > 0;
    heldRefusals.reset();
    if (refused || leftOut) {
        ScreenPort::Get().Flash(tooLargeToast);
    }
}

// Takes a waiting piece of that model if there is one, else makes one. Null means that neither the
// model nor the default has a template, or that the template made no tile.
MapPiece* MapManager::PooledCreate(const std::string& modelName) {
    if (auto pool = mapPiecePool.find(modelName); pool != mapPiecePool.end() && !pool->second.empty()) {
        MapPiece* piece = pool->second.front();
        pool->second.pop_front();
        piece->SetActive(true);
        piece->standInText.reset();
        return piece;
    }
    const ModelTemplate* tileTemplate = nullptr;
    if (const auto found = templatesByModel.find(modelName); found != templatesByModel.end()) {
        tileTemplate = found->second;
    } else {
        tileTemplate = defaultMapPiece;
        ErrorLogger::Log("MapPiece not found by name: " + modelName +
                             " - this can be caused by using an old version of the app",
                         false);
    }
    if (!tileTemplate) {
        return nullptr;
    }
    MapPiece* piece = tileTemplate->MakeTile(GetScene());
    if (!piece) {
        return nullptr;
    }
    // A stand-in keeps the name it was asked for, so that it pools and saves under it.
    piece->model = modelName;
    if (mapParent) {
        piece->engine::SceneObject::SetParent(mapParent);
    }
    for (engine::Collider* collider : piece->GetComponentsInChildren<engine::Collider>(true)) {
        collider->enabled = false;
    }
    return piece;
}

void MapManager::PooledDestroy(MapPiece& piece) {
    auto& pool = mapPiecePool[piece.model];
    // Load lifts the limit while it swaps grids, so the old tiles wait here for reuse; TrimPools
    // then restores it.
    if (pool.size() >= poolLimit && !poolsUnlimited) {
        piece.Destroy();
        return;
    }
    piece.SetActive(false);
    pool.push_back(&piece);
}

void MapManager::TrimPools() {
    for (auto& [model, pool] : mapPiecePool) {
        while (pool.size() > poolLimit) {
            pool.back()->Destroy();
            pool.pop_back();
        }
    }
}

void MapManager::AddTemplates(const std::vector<const ModelTemplate*>& templates) {
    for (const ModelTemplate* each : templates) {
        if (each->entityClass && each->entityClass->tile) {
            // A later template for the same model takes the place of the earlier one.
            templatesByModel[each->model] = each;
        }
    }
    // A text may load otherwise with other templates.
    for (KnownText& known : knownTexts) {
        known.shownAsGiven.reset();
    }
}

// The grid is ordered by x and counts its tiles per row, so that erasing a square of a large map
// does not walk every tile.
void MapManager::RecalculateBounds() {
    if (mapData.empty()) {
        // A width of 0 is how an empty grid is told from outside, as MapBoxTool does; x and y keep
        // their last values.
        currentBounds.width = 0;
        currentBounds.height = 0;
        return;
    }
    // Squares are ordered by x first, so the first and last give the span: tiles from x 3 to x 7
    // give 3 and 8, a width of 5.
    const int64_t xMin = mapData.begin()->first.x;
    const int64_t xMax = int64_t{mapData.rbegin()->first.x} + 1;
    const int64_t yMin = tilesPerRow.begin()->first;
    const int64_t yMax = int64_t{tilesPerRow.rbegin()->first} + 1;
    currentBounds = engine::RectInt{static_cast<int32_t>(xMin), static_cast<int32_t>(yMin),
                                    static_cast<int32_t>(xMax - xMin), static_cast<int32_t>(yMax - yMin)};
}

// Empties the grid but leaves the text numbers and the undo log as they are; Load and Clear follow
// it with ForgetTexts.
void MapManager::ClearMap() {
    for (const auto& [square, cell] : mapData) {
        PooledDestroy(*cell.piece);
    }
    mapData.clear();
    tilesPerRow.clear();
    piecesRevision = ++piecesRevisions;
    pieceChanges.Reset(piecesRevision);
    currentBounds.width = 0;
    currentBounds.height = 0;
}

std::vector<MapPiece*> MapManager::CurrentPieces() const {
    std::vector<MapPiece*> pieces;
    pieces.reserve(mapData.size());
    for (const auto& [square, cell] : mapData) {
        pieces.push_back(cell.piece);
    }
    return pieces;
}

// Only tiles that never obstruct or that are difficult terrain count, so a grid made up of other
// kinds has none by this test.
bool MapManager::HasTiles() const {
    return std::ranges::any_of(mapData, [](const auto& entry) {
        const ObstructionType type = entry.second.piece->obstructionType;
        return type == ObstructionType::never || type == ObstructionType::difficultTerrain;
    });
}

std::optional<std::vector<engine::Materials>> MapManager::SampleMaterials() const {
    if (mapData.empty()) {
        return std::nullopt;
    }
    return mapData.begin()->second.piece->Materials();
}

engine::Vector2Int MapManager::MapCenter() const {
    const auto centre = [](int32_t start, int32_t size) {
        // Under the default rounding mode a half goes to the even number: start 0 and size 5 give
        // 2.5 and so 2, start 1 and size 5 give 3.5 and so 4.
        return static_cast<int32_t>(std::nearbyint(static_cast<double>(start) + size / 2.0));
    };
    return {centre(currentBounds.x, currentBounds.width), centre(currentBounds.y, currentBounds.height)};
}

// A square with a tile counts as closed at once. From an empty one the walk crosses empty squares,
// and reaching more than 1000 squares, bordering tiles included, means the area is open.
bool MapManager::IsClosed(Square square) const {
    if (Get(square)) {
        return true;
    }
    return Flood(square, 1000, [&](Square next) { return Get(next) == nullptr; });
}

void MapManager::Fill(Square square, const std::string& s) {
    const std::vector<std::string> parts = StringExtensions::Split(s, ":");
    // The first part is the model and the third the materials; both are needed to tell what is
    // already filled.
    if (parts.size() < 3) {
        return;
    }
    const std::string& model = parts[0];
    const std::string& materials = parts[2];
    const MapPiece* target = Get(square);
    // Model and materials are copied, because the first Set can send the target piece back to its
    // pool or destroy it.
    const std::optional<std::string> targetModel = target ? std::optional(target->model) : std::nullopt;
    const std::string targetMaterials = target ? target->MatsString() : std::string();
    if (target && *targetModel == model && targetMaterials == materials) {
        return;
    }
    // Keeps a fill of empty squares from running out over the open plane. A tapped tile passes,
    // since its fill ends where matching tiles end.
    if (!IsClosed(square)) {
        return;
    }
    // No limit is needed: the area is either matching tiles, of which there are finitely many, or
    // empty squares that IsClosed has already bounded.
    Flood(square, std::numeric_limits<std::size_t>::max(), [&](Square next) {
        const MapPiece* here = Get(next);
        const bool matches =
            targetModel ? here && here->model == *targetModel && here->MatsString() == targetMaterials
                        : here == nullptr;
        // The answer was worked out before this call, since the square no longer matches once it
        // is set. The walk visits a square once, so the new tile is not tested again.
        if (matches) {
            Set(next, s);
        }
        return matches;
    });
}

// ---- Showing and saving.

void MapManager::DecodeInto(const Map& map) {
    // A map without data is simply empty and is not reported.
    if (!map.data) {
        return;
    }
    std::string error;
    const auto raw = MapData::Decompress(*map.data, error);
    const auto grid = raw ? MapData::Decode(*raw, error) : std::nullopt;
    if (!grid) {
        // Load has already emptied the grid, so a map whose data does not read is shown without
        // tiles.
        ErrorLogger::Log("could not load map " + map.name + ": " + error);
        return;
    }
    // Numbered once per palette entry, so a cell hands Place a number and no text is looked up per
    // tile.
    std::vector<std::uint32_t> texts;
    texts.reserve(grid->palette.size());
    for (const std::string& text : grid->palette) {
        texts.push_back(TextNumber(text));
    }
    std::size_t cell = 0;
    // Both ends are included, to take in the extra column and row, and y runs inside x as in
    // CellIndex; otherwise the running cell index would drift from the squares.
    for (int64_t x = grid->bounds.x; x <= int64_t{grid->bounds.x} + grid->bounds.width; ++x) {
        for (int64_t y = grid->bounds.y; y <= int64_t{grid->bounds.y} + grid->bounds.height; ++y) {
            const std::uint16_t index = grid->cells[cell++];
            if (index == 0) {
                continue;
            }
            if (index > grid->palette.size()) {
                ErrorLogger::Log("invalid palette index: " + NumberText::Format(int32_t{index}));
                continue;
            }
            // Index 0 is the empty square, so index 1 is the first text. The last argument marks
            // loading, which allows a grid larger than the editing limit.
            Place(Square(static_cast<int32_t>(x), static_cast<int32_t>(y)), texts[index - 1u], true);
        }
    }
    // What a tile shows of its neighbours depends on them alone, so each tile is shown once, with
    // all of them in place.
    for (const auto& [square, placed] : mapData) {
        placed.piece->RefreshDisplay();
    }
}

void MapManager::Load(std::string_view id) {
    Map* map = Get(id);
    if (!map) {
        ErrorLogger::Log("no such map: " + std::string(id));
        return;
    }
    // The shown tiles wait in the pools, whatever their limit, for the new grid to take them; those
    // it leaves go after.
    poolsUnlimited = true;
    // The grid is emptied before the texts are forgotten, so no tile needs numbering again.
    ClearMap();
    ForgetTexts();
    visibleMap = map;
    // Only now may the generated map go, as visibleMap may have pointed at it until the line
    // above.
    generationMap.reset();
    DecodeInto(*map);
    poolsUnlimited = false;
    TrimPools();
    // An empty grid places no tile, and then nothing else would mark the occupancy.
    MarkOccupancyStale();
    if (MapEditing::editing) {
        ScreenPort::Get().SelectChatTab();
    }
    if (CameraManager::instance) {
        CameraManager::instance->CenterCamera();
        CameraManager::instance->CheckCameraOutOfRange();
    }
    Diagnostic("loaded map: " + map->name);
    // ForgetTexts left one empty version. The loaded grid is recorded after it and ClearUndos
    // drops the empty one, so the loaded grid becomes version 0 and Undo cannot go back past it.
    RecordUndo();
    ClearUndos();
    savedVersion = undoVersion;
    // The call within RecordUndo came before the saved version was set, so the delegates are told
    // again.
    NotifyDelegates();
    mapSwitchedCallbacks.Run();
    if (!HasTiles() && PlayManager::instance && PlayManager::instance->IsGmMode()) {
        ScreenPort::Get().SelectMapTab();
    }
}

std::vector<std::string> MapManager::GetPalette() const {
    // Comes first because it can add texts, and seen needs a place for each known number.
    TakeTexts();
    std::vector<std::string> palette;
    std::vector<bool> seen(knownTexts.size());
    for (const auto& [square, cell] : mapData) {
        const std::uint32_t text = cell.text;
        if (!seen[text]) {
            seen[text] = true;
            palette.push_back(knownTexts[text].text);
        }
    }
    return palette;
}

// Builds the record without sending it and without changing the shown map's own data. No value
// means that no map is shown or the palette is too large.
std::optional<ChangeData> MapManager::SaveChange() const {
    if (!visibleMap) {
        return std::nullopt;
    }
    // The palette in the order the squares first show each text; the cells by palette index.
    MapGridData grid;
    grid.bounds = currentBounds;
    // Zero means empty, so only squares with tiles are written; the extra column and row stay
    // zero.
    grid.cells.assign(MapGridData::CellCount(grid.bounds), 0);
    TakeTexts();
    // Holds each text's palette index, counted from 1, with 0 for one not yet listed. Tiles
    // showing A, B and A give the palette A, B and the cells 1, 2, 1.
    std::vector<std::size_t> paletteIndex(knownTexts.size());
    for (const auto& [square, cell] : mapData) {
        std::size_t& index = paletteIndex[cell.text];
        if (index == 0) {
            grid.palette.push_back(knownTexts[cell.text].text);
            index = grid.palette.size();
        }
        grid.cells[grid.CellIndex(square.x, square.y)] = static_cast<std::uint16_t>(index);
    }
    // The palette's length is written in 16 bits, so 65535 texts are the most. Cells cut short
    // above do not matter, as the grid is dropped here.
    if (grid.palette.size() >= 65536) {
        ErrorLogger::Log("palette too large");
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = MapData::Compress(MapData::Encode(grid));
    ChangeData record = visibleMap->ModifyChange();
    record.Set(std::optional<std::span<const std::uint8_t>>(bytes));
    return record;
}

bool MapManager::Save() {
    auto record = SaveChange();
    if (!record) {
        return false;
    }
    // A log the game log refuses (no open game, viewing as a player, another log on its way)
    // was never sent: the edits stay unsaved.
    if (!Send(std::move(*record))) {
        return false;
    }
    savedVersion = undoVersion;
    NotifyDelegates();
    return true;
}

// ---- Versions.

void MapManager::RecordUndo() {
    // Versions past the current one are dropped, so a new edit ends what Redo could reach: with
    // five versions and undoVersion 2, three stay and the new one becomes version 3.
    undoLog.resize(undoVersion + 1);
    MapVersion version;
    version.tiles.reserve(mapData.size());
    TakeTexts();
    // Tiles are stored in square order, which the binary search in RestoreVersion relies on.
    for (const auto& [square, cell] : mapData) {
        version.tiles.emplace_back(square, cell.text);
    }
    undoLog.push_back(std::move(version));
    ++undoVersion;
    NotifyDelegates();
}

void MapManager::RestoreVersion() {
    const MapVersion version = undoLog[undoVersion];
    // The squares are listed first, because placing tiles changes mapData.
    std::vector<Square> before;
    for (const auto& [square, cell] : mapData) {
        before.push_back(square);
    }
    // A version is always a grid this device held, so no square is refused for the map's size.
    for (const auto& [square, text] : version.tiles) {
        // Old and new tiles stand together until the loop below, so the bounds may pass the
        // editing limit for a while, which loading allows. Tiles whose text is unchanged are left
        // as they are.
        SetBasic(square, text, true);
    }
    for (const Square square : before) {
        if (!std::ranges::binary_search(version.tiles, square, {},
                                        &std::pair<Square, std::uint32_t>::first)) {
            // Erasing goes through DoSet, which also brings the bounds back to the tiles that
            // stay.
            SetBasic(square, std::nullopt, false);
        }
    }
    NotifyDelegates();
}

void MapManager::Undo() {
    if (undoVersion > 0) {
        --undoVersion;
        RestoreVersion();
    }
}

void MapManager::Redo() {
    // Compared with the 1 added, because subtracting from an unsigned size could wrap.
    if (undoVersion + 1 < undoLog.size()) {
        ++undoVersion;
        RestoreVersion();
    }
}

// Goes back to the last version recorded or restored and drops those after it. MapBoxTool calls
// this before each redraw, so a rectangle that shrinks under the pointer leaves nothing behind.
void MapManager::ClearUnrecordedChanges() {
    RestoreVersion();
    undoLog.resize(undoVersion + 1);
}

// Keeps only the current version and makes it version 0: with five versions and undoVersion 2, the
// first two go from the front and the last two from the end. savedVersion is left to the caller.
void MapManager::ClearUndos() {
    if (undoVersion > 0) {
        undoLog.erase(undoLog.begin(), undoLog.begin() + static_cast<std::ptrdiff_t>(undoVersion));
        undoVersion = 0;
    }
    undoLog.resize(1);
}

void MapManager::Revert() {
    // Set before RestoreVersion, which reads the version this names; after a Load, version 0 is
    // the grid as it was loaded.
    undoVersion = 0;
    savedVersion = 0;
    RestoreVersion();
    ClearUndos();
    NotifyDelegates();
}

} // namespace talemoot
