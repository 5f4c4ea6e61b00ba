#pragma once

#include "board/Map.h"
#include "board/SquareChanges.h"
#include "engine/Edits.h"
#include "engine/RectInt.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Singleton.h"
#include "engine/Vector.h"
#include "sync/ChangeData.h"
#include "util/CallbackList.h"

#include <array>
#include <compare>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace talemoot {

namespace platform {
class StoredSettings;
}
class MapPiece;
struct ModelTemplate;

// A square of the grid, ordered by x, then y.
struct Square {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Square() = default;
    constexpr Square(int32_t squareX, int32_t squareY)
        : x(squareX)
        , y(squareY) {}
    constexpr Square(engine::Vector2Int point)
        : x(point.x)
        , y(point.y) {}
    engine::Vector2Int Point() const { return {x, y}; }
    friend auto operator<=>(const Square&, const Square&) = default;
};

// A snapshot of the whole grid: each tile's square and tile text, by the grid's number for the
// text, in the order of the squares.
struct MapVersion {
    std::vector<std::pair<Square, std::uint32_t>> tiles;
};

class MapEditorPort;

// Set by the map editor while it is open; board code reads it here.
struct MapEditing {
    static inline bool editing = false;
    // The open editor, or none.
    static inline MapEditorPort* editor = nullptr;
};

// Set by the GM's entity palette while it is open; board code reads it here.
struct PaletteEditing {
    static inline bool editing = false;
};

// Set by the screens while they are hidden (the board has the whole screen; its taps are
// ignored then); board code reads it here.
struct ScreensHidden {
    static inline bool hidden = false;
};

// The game's maps, which one is the game's current map and which one this device shows, and
// the shown map's grid of tiles with its unsaved edits.
class MapManager : public engine::SceneObject, public engine::Singleton<MapManager> {
public:
    static constexpr std::string_view startMapId = "0";
    static constexpr std::string_view startMapName = "Start Map";
    static constexpr std::size_t numRecentlyUsed = 20;

    MapManager()
        : SceneObject("MapManager") {}
    ~MapManager() override;

    // ---- The map set.
    std::vector<Map*> Maps() const;
    // The map with the id, or null.
    Map* Get(std::string_view mapId) const;
    Map* CurrentMap() const { return currentMap; }
    Map* VisibleMap() const { return visibleMap; }
    // A map set while the logs were skipped, still to be shown once the skipping ends.
    bool LoadPending() const { return delayedLoad.Running(); }
    bool VisibleMapIsCurrent() const { return visibleMap != nullptr && visibleMap == currentMap; }
    static bool World();
    // Ignoring letter case; the map with exceptId, when given, does not count.
    bool NameTaken(std::string_view mapName, std::string_view exceptId = {}) const;
    // The base name, or it followed by " 1" up to " 100"; none, reported, when all are taken.
    std::optional<std::string> UniqueMapName(std::string_view baseName) const;
    std::string NewMapId() const;

    // The GM's operations: each sends its records; the maps change when they come back.
    // The new map's id, or none when nothing was sent.
    std::optional<std::string> AddMap(std::string_view mapName, bool world);
    // Whether the log took the record; the renamed map's own name, in any case, is free to it.
    bool Rename(std::string_view id, std::string_view newName);
    void Remove(std::string_view mapId);
    void SetCurrentMap();
    void SetCurrentMapChanges(std::vector<ChangeData>& changes) const;
    // Whether the log took the record; none is sent without a shown map.
    bool SaveLighting(const LightingSettings& lighting);

    // Removes every map and stops a waiting load; unless clearStartMap, the start map comes
    // back as the current and shown map.
    void Clear(bool clearStartMap);
    void SetDefault();
    // A fresh map outside the table becomes the shown one, for a generator to draw into.
    void PrepForGeneration();

    void ProcessAddMap(const ChangeData& record);
    void ProcessEditMap(const ChangeData& record);
    void ProcessRemoveMap(const ChangeData& record);
    void ProcessSetCurrentMap(const ChangeData& record);
    // Asks for the map to be shown; with setCurrent it is the game's current map at once. The
    // showing waits while log playback skips; of several waiting requests the last one wins.
    void DelayedLoad(std::string_view mapId, bool setCurrent);

    // The maps this user used last in the open game, oldest first.
    std::vector<std::string> RecentlyUsedMapIds() const;
    void AddRecent(std::string_view mapId);
    // Most recent first; maps never used after, in table order.
    std::vector<Map*> RecentlyUsedMaps() const;

    // ---- The shown map's grid.
    MapPiece* Get(Square square) const;
    // The editing entry point: sets the square (none erases), then lets the tile and its four
    // side neighbours choose their shapes.
    void Set(Square square, const std::optional<std::string>& s);
    // Sets the square and refreshes it and its eight neighbours, choosing no shape.
    MapPiece* SetBasic(Square square, const std::optional<std::string>& s, bool loading);
    MapPiece* DoSet(Square square, const std::optional<std::string>& s, bool loading);
    // The bucket: s over the connected squares like the one given.
    void Fill(Square square, const std::string& s);
    bool IsClosed(Square square) const;
    std::vector<MapPiece*> CurrentPieces() const;
    // Changes whenever a tile piece is added to the loaded map or taken from it.
    std::uint64_t PiecesRevision() const { return piecesRevision; }
    // The squares whose tiles were added or taken since that revision of the pieces, each once;
    // none when it cannot tell (the grid was cleared or loaded since, or changed too much).
    std::optional<std::vector<engine::Vector2Int>> PiecesChangedSince(std::uint64_t since) const {
        return pieceChanges.Since(since, piecesRevision);
    }
    // How many tile changes are kept for that; with none, every taker takes the whole grid.
    void KeepPieceChanges(std::size_t count) { pieceChanges.kept = count; }
    bool HasTiles() const;
    std::optional<std::vector<engine::Materials>> SampleMaterials() const;
    engine::RectInt GetBounds() const { return currentBounds; }
    engine::Vector2Int MapCenter() const;
    void ClearMap();
    void RecalculateBounds();
    MapPiece* PooledCreate(const std::string& modelName);
    void PooledDestroy(MapPiece& piece);
    // A draw of many squares shows the size limit's refusal once: while held, refused squares
    // are only counted.
    void HoldTooLargeToast() { heldRefusals = 0; }
    // Stops holding; shows the refusal once when a square was refused meanwhile or leftOut.
    void ReleaseTooLargeToast(bool leftOut);

    // Shows the map: its grid decoded from its data.
    void Load(std::string_view id);
    std::vector<std::string> GetPalette() const;
    // The shown map's "edit_map" record with the grid as "data", not sent.
    std::optional<ChangeData> SaveChange() const;
    // Sends it; the grid counts as saved only when the log was taken, which it gives.
    bool Save();

    // ---- Unsaved edits.
    void RecordUndo();
    void Undo();
    void Redo();
    void Revert();
    void ClearUnrecordedChanges();
    void ClearUndos();
    void RestoreVersion();
    bool AreUndos() const { return undoVersion > 0; }
    bool AreRedos() const { return undoVersion + 1 < undoLog.size(); }
    bool Changes() const { return undoVersion != savedVersion; }
    std::size_t UndoVersion() const { return undoVersion; }
    void NotifyDelegates() { delegates.Run(); }

    // The tile templates by model, from the registry's templates.
    void AddTemplates(const std::vector<const ModelTemplate*>& templates);

    Map* currentMap = nullptr;
    // Watched, as the board draws the things of the shown map.
    engine::Watched<Map*> visibleMap = nullptr;

    int32_t maxMapDimension = 200;
    // Stands in for a model without a template.
    const ModelTemplate* defaultMapPiece = nullptr;
    engine::SceneObject* mapParent = nullptr;
    std::size_t poolLimit = 1000;
    // Where the recently used maps are kept; none keeps none.
    platform::StoredSettings* settings = nullptr;

    // Both run from the last registered to the first.
    CallbackList<> mapSwitchedCallbacks{CallbackOrder::lastRegisteredFirst};
    CallbackList<> delegates{CallbackOrder::lastRegisteredFirst};

protected:
    void Awake() override { Clear(false); }

private:
    // The map a record names by "map_id"; a missing id or map is reported.
    Map* RecordMap(const ChangeData& record, std::string_view notFoundReport);
    engine::Routine LoadWhenPlaybackAllows();
    void ShowPending();
    Map& Add(std::string mapId, std::string mapName);
    void Diagnostic(std::string_view line) const;
    void MarkOccupancyStale() const;
    // A tile was added to the square or taken from it.
    void PiecesChanged(Square square);
    void RefuseTooLarge();
    std::string RecentKey() const;
    void DecodeInto(const Map& map);

    // A tile text the grid has met since the map was shown, with what loading it showed.
    struct KnownText {
        std::string text;
        // The text split at ":", made when a tile is first given it.
        std::vector<std::string> parts;
        // Whether a tile given the text shows the text itself as its tile text; known once a
        // tile has loaded the whole of it.
        std::optional<bool> shownAsGiven;
    };
    // A square of the grid: its tile and the number of its tile text, as the tile last gave it.
    struct Cell {
        MapPiece* piece = nullptr;
        mutable std::uint32_t text = 0;
    };
    std::uint32_t TextNumber(std::string_view text) const;
    // The cell's tile text, made again only when the tile changed since.
    std::uint32_t CellText(const Cell& cell) const;
    // Makes every cell's text current, walking the cells only when some tile changed since.
    void TakeTexts() const;
    // Forgets the texts with the versions that name them.
    void ForgetTexts();
    MapPiece* SetBasic(Square square, std::uint32_t text, bool loading);
    MapPiece* Place(Square square, std::uint32_t text, bool loading);
    void Erase(Square square);
    // Destroys the pooled tiles beyond the pools' limit.
    void TrimPools();
    // The step on the piece, if any, then on the tiles of the squares the steps lead to.
    template <std::size_t N>
    void EachAround(MapPiece* piece, Square square, const std::array<Square, N>& steps,
                    void (MapPiece::*step)()) const;

    std::vector<std::unique_ptr<Map>> maps;
    std::unique_ptr<Map> generationMap;
    std::string mapIdToLoad;
    engine::RoutineHandle delayedLoad;

    std::map<Square, Cell> mapData;
    // Numbered in the order met; a deque, so that the views the numbers are found by stay put.
    mutable std::deque<KnownText> knownTexts;
    mutable std::unordered_map<std::string_view, std::uint32_t> textNumbers;
    // The count of tile text changes when the cells last took their texts.
    mutable std::uint64_t textsTakenAt = ~std::uint64_t{0};
    // How many tiles each row (y) of the grid holds.
    std::map<int32_t, std::size_t> tilesPerRow;
    // Drawn from one count for every map manager, so no two tile sets share a revision.
    std::uint64_t piecesRevision = ++piecesRevisions;
    static inline std::uint64_t piecesRevisions = 0;
    SquareChanges pieceChanges{piecesRevision};
    engine::RectInt currentBounds;
    std::map<std::string, const ModelTemplate*, std::less<>> templatesByModel;
    std::map<std::string, std::deque<MapPiece*>, std::less<>> mapPiecePool;
    // While a map loads the pools keep every tile, for its grid to take.
    bool poolsUnlimited = false;
    std::vector<MapVersion> undoLog{MapVersion{}};
    std::size_t undoVersion = 0;
    std::size_t savedVersion = 0;
    std::optional<std::size_t> heldRefusals;
};

} // namespace talemoot
