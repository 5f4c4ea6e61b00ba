/*
 * Tests the map manager from single tiles up to the list of maps, together with the byte format a
 * grid is stored in. Tile texts are set on squares, tiles shape themselves by their neighbours,
 * and a save packs the grid into a record as compressed data. Processing that record decodes the
 * data and shows the grid again, which is the round trip many tests here rely on. Operations on
 * maps send records through the log and take effect when the record is processed, so tests often
 * do that step by hand. One log can wait at a time, and it must be taken off before the next is
 * sent.
 */
#include "board/MapData.h"
#include "board/StreamExtensions.h"
#include "engine/Renderer.h"
#include "platform/StoredSettings.h"
#include "support/TileScene.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Speed = LogManager::PlaybackSpeedValue;

// The parts are the model, the quarter turns and the material with its colour. It is also what a
// floor given no material saves, so "floor:3:" comes back with the same Stone.
const std::string floorText = "floor:0:Stone,0.5,0.5,0.5";

// The scene starts with map "0" both current and shown, so tests can set tiles at once.
class MapGridTest : public ::testing::Test {
protected:
    // The map "1" with the data, shown.
    void ShowData(const Bytes& gzip) {
        // Adding the same id again replaces the map, so a test can show bad data and then good
        // data as map "1". The name is the one load reports are checked for.
        ChangeData record;
        record.Set("type", "add_map");
        record.Set("map_id", "1");
        record.Set("name", "Cellar");
        record.Set(std::optional<std::span<const std::uint8_t>>(gzip));
        maps.ProcessAddMap(record);
        maps.Load("1");
    }
    // Saves the shown grid and shows what comes back.
    void SaveAndReload() { maps.ProcessEditMap(*maps.SaveChange()); }
    std::size_t Tiles() const { return maps.CurrentPieces().size(); }

    // Constructed before the reference below, which binds to its member.
    testing::TileScene scene;
    MapManager& maps = scene.maps;
};

Bytes Raw(std::initializer_list<std::uint8_t> bytes) {
    return Bytes(bytes);
}

// Four bytes for each number, the width of the palette's length prefixes and the four bounds
// fields.
void Int(Bytes& bytes, std::int32_t i) {
    StreamExtensions::Write(bytes, i);
}

TEST_F(MapGridTest, OneTileIsWrittenAsItsPaletteBoundsAndCellsAndAnEmptyGridAsOneEmptyCell) {
    maps.Set({2, 3}, floorText);
    // The palette count takes two bytes, the low one first.
    Bytes expected = Raw({1, 0});
    StreamExtensions::WriteWithSize(expected, floorText);
    // x, y, width and height.
    for (const std::int32_t field : {2, 3, 1, 1}) {
        Int(expected, field);
    }
    // A grid of width 1 and height 1 stores (1 + 1) * (1 + 1) = 4 cells. The value 1 is the first
    // palette entry and 0 an empty square.
    expected.insert(expected.end(), {1, 0, 0, 0});
    EXPECT_EQ(scene.SavedBytes(), expected);

    maps.Set({2, 3}, std::nullopt);
    EXPECT_EQ(maps.GetBounds().width, 0);
    Bytes empty = Raw({0, 0});
    // The position stays where the last tile was, while the size drops to zero. The cell count is
    // then (0 + 1) * (0 + 1) = 1.
    for (const std::int32_t field : {2, 3, 0, 0}) {
        Int(empty, field);
    }
    empty.push_back(0);
    EXPECT_EQ(scene.SavedBytes(), empty);
    SaveAndReload();
    EXPECT_EQ(Tiles(), 0u);
}

TEST_F(MapGridTest, BoundsCoverTheTilesAndTheCellsOneColumnAndRowBeyond) {
    for (int x = 0; x <= 2; ++x) {
        for (int y = 0; y <= 1; ++y) {
            maps.Set({x, y}, floorText);
        }
    }
    EXPECT_EQ(maps.GetBounds(), (engine::RectInt{0, 0, 3, 2}));
    const Bytes raw = scene.SavedBytes();
    // Palette count 2, length prefix 4, the text's 25 bytes and 16 for the bounds: 47. The cells
    // follow, (3 + 1) * (2 + 1) = 12 of one byte each.
    const std::size_t header = 2 + 4 + floorText.size() + 16;
    ASSERT_EQ(raw.size(), header + 12);
    // x outer, y inner: each column's last cell (y = 2) and the whole last column (x = 3) are 0.
    EXPECT_EQ(Bytes(raw.begin() + static_cast<std::ptrdiff_t>(header), raw.end()),
              Raw({1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(maps.MapCenter(), (engine::Vector2Int{2, 1})) << "1.5 and 1 round to even";
}

TEST_F(MapGridTest, TheIndexWidthFollowsThePaletteSize) {
    for (const int texts : {255, 256}) {
        // Without this the second round would add to the first one's tiles.
        maps.ClearMap();
        for (int i = 0; i < texts; ++i) {
            maps.Set({i % 16, i / 16}, "unknown" + std::to_string(i) + ":0:");
        }
        const Bytes raw = scene.SavedBytes();
        std::string error;
        const auto grid = MapData::Decode(raw, error);
        ASSERT_TRUE(grid) << error;
        // The fixed part is the count and the bounds. Each palette text then adds its length
        // prefix and its bytes, and what remains of the data is cells.
        std::size_t header = 2 + 16;
        for (const std::string& text : grid->palette) {
            header += 4 + text.size();
        }
        // Index 0 means empty, so 255 texts use 1 to 255 and fit one byte, while the 256th needs
        // index 256 and widens every cell to two.
        EXPECT_EQ((raw.size() - header) / grid->cells.size(), texts < 256 ? 1u : 2u);
        EXPECT_EQ((raw.size() - header) % grid->cells.size(), 0u);
        EXPECT_EQ(grid->palette.size(), static_cast<std::size_t>(texts));
        SaveAndReload();
        EXPECT_EQ(Tiles(), static_cast<std::size_t>(texts));
        // 14 * 16 + 15 = 239, a square in the middle of the data, which a wrong cell width or
        // order would shift.
        EXPECT_EQ(maps.Get(Square{15, 14})->TileText(), "unknown239:0:");
    }
}

TEST_F(MapGridTest, AnEditBeyondTheLargestSideIsRefusedButAWiderStoredMapLoadsAndReverts) {
    for (int x = 0; x < 40; ++x) {
        maps.Set({x, 0}, floorText);
    }
    maps.RecordUndo();
    SaveAndReload();
    // Lowered after the wide grid was stored, so the next load brings in a map wider than an edit
    // may make.
    maps.maxMapDimension = 30;
    SaveAndReload();
    EXPECT_EQ(maps.GetBounds().width, 40) << "loading is not limited";

    maps.ClearMap();
    for (int x = 0; x < 30; ++x) {
        maps.Set({x, 0}, floorText);
    }
    // Would make the grid 31 wide. The refusal shows a message and leaves both the square and the
    // bounds alone.
    maps.Set({30, 0}, floorText);
    EXPECT_EQ(scene.flash.Messages(), std::vector<std::string>{"Cannot edit square, map too large"});
    EXPECT_EQ(maps.Get(Square{30, 0}), nullptr);
    EXPECT_EQ(maps.GetBounds(), (engine::RectInt{0, 0, 30, 1}));
    // Replacing a tile at the full width adds no column, so it is allowed.
    maps.Set({29, 0}, "door:0::t");
    EXPECT_EQ(maps.Get(Square{29, 0})->model, "door");

    // The version loaded was 40 wide: going back to it takes every square.
    maps.Revert();
    EXPECT_EQ(Tiles(), 40u);
    EXPECT_EQ(maps.Get(Square{29, 0})->model, "floor");
}

TEST_F(MapGridTest, FarSquaresAreMeasuredWithoutOverflow) {
    maps.Set({0, 0}, floorText);
    // From 0 to this square the width is 2147483647 + 1, one more than 32 bits hold with a sign.
    // Worked out in that type, it could turn negative and pass as small enough.
    maps.Set({std::numeric_limits<std::int32_t>::max(), 0}, floorText);
    maps.Set({std::numeric_limits<std::int32_t>::min(), 0}, floorText);
    EXPECT_EQ(Tiles(), 1u);
    EXPECT_EQ(maps.GetBounds(), (engine::RectInt{0, 0, 1, 1}));
}

// Map data made by hand: the palette count, its entries, then the rest as given.
Bytes Data(std::uint16_t count, const std::vector<std::int32_t>& ints, std::size_t cellBytes = 0) {
    // The integers are written as given, so a case can put a text length where the palette is
    // read, or bounds straight away when the count is 0. The added cell bytes have the value 1.
    Bytes raw;
    StreamExtensions::Write(raw, count);
    for (const std::int32_t i : ints) {
        Int(raw, i);
    }
    raw.resize(raw.size() + cellBytes, 1);
    return MapData::Compress(raw);
}

std::string Hex(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // The high half of the byte first, as hex is usually read.
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Fixed bytes this app wrote: an edited grid of every kind of tile, a stored grid of texts in other
// forms loaded and saved again, and that grid after tiles were turned and painted directly.
TEST_F(MapGridTest, TheSavedGridIsByteForByteTheReference) {
    // Order matters: a tile set later can reshape the ones beside it, so the saved texts need not
    // be the ones given here.
    const std::vector<std::pair<Square, std::string>> edits{
        {{0, 0}, floorText},
        {{1, 0}, "floor:1:Oak,0.5,0.25,0"},
        {{2, 0}, "floor:3:"},
        {{0, 1}, "wall:0::i"},
        {{1, 1}, "wall:0::i"},
        {{2, 1}, "door:0::t"},
        {{0, 2}, "crops:0::2:1"},
        {{1, 2}, "field:0::2"},
        {{2, 2}, "box:0:Oak,0.5,0.25,0;;Stone,1,0,0"},
        {{3, 2}, "lava_pool:1:Glow,1,0.5,0:x"},
        {{0, 3}, "sided:0:Oak,0.5,0.25,0:4"},
        {{1, 3}, floorText},
    };
    for (const auto& [square, text] : edits) {
        maps.Set(square, text);
    }
    // Compared before compression, so the reference pins the palette order, number forms, shapes
    // and cell layout, and not the compressor's output.
    EXPECT_EQ(
        Hex(scene.SavedBytes()),
        "0a0019000000666c6f6f723a303a53746f6e652c302e352c302e352c302e350900000077616c6c3a313a3a690c000000"
        "63726f70733a303a3a313a301900000073696465643a313a4f616b2c302e352c302e32352c303a324c16000000666c6f"
        "6f723a313a4f616b2c302e352c302e32352c300a0000006669656c643a323a3a3119000000666c6f6f723a333a53746f"
        "6e652c302e352c302e352c302e3509000000646f6f723a313a3a7421000000626f783a303a4f616b2c302e352c302e32"
        "352c303b3b53746f6e652c312c302c301a0000006c6176615f706f6f6c3a313a476c6f772c312c302e352c303a780000"
        "000000000000040000000400000001020304000502060100070809000000000a00000000000000");

    MapGridData stored;
    stored.palette = {"floor:5:Stone", floorText, "wall:0::x", "sided:0::9", "box:2:Oak", "crops:1::1:1"};
    stored.bounds = engine::RectInt{-1, 0, 3, 2};
    // Columns are 2 + 1 = 3 cells long, so the cell at position 4, counted from 0, is column 1,
    // row 1: square {-1 + 1, 0 + 1} = {0, 1}. Its value 3 is the third text, the wall that is
    // painted further down.
    stored.cells = {1, 2, 0, 0, 3, 3, 4, 0, 5, 6, 2, 0, 0, 0, 0, 0};
    ShowData(MapData::Compress(MapData::Encode(stored)));
    EXPECT_EQ(
        Hex(scene.SavedBytes()),
        "060019000000666c6f6f723a313a53746f6e652c302e352c302e352c302e3519000000666c6f6f723a303a53746f6e65"
        "2c302e352c302e352c302e350900000077616c6c3a303a3a780a00000073696465643a303a3a3421000000626f783a32"
        "3a4f616b2c302e352c302e32352c303b3b53746f6e652c312c302c300c00000063726f70733a313a3a313a31ffffffff"
        "0000000004000000030000000102000000030300040005000602000000000000");

    // Both calls change a tile without going through maps.Set, so the save has to take its texts
    // from the tiles as they now are.
    maps.Get(Square{-1, 0})->Rotate();
    maps.Get(Square{0, 1})->SetMaterials({{scene.materials.Get("Oak")}});
    EXPECT_EQ(
        Hex(scene.SavedBytes()),
        "070019000000666c6f6f723a323a53746f6e652c302e352c302e352c302e3519000000666c6f6f723a303a53746f6e65"
        "2c302e352c302e352c302e351700000077616c6c3a303a4f616b2c302e352c302e32352c303a780900000077616c6c3a"
        "303a3a780a00000073696465643a303a3a3421000000626f783a323a4f616b2c302e352c302e32352c303b3b53746f6e"
        "652c312c302c300c00000063726f70733a313a3a313a31ffffffff000000000400000003000000010200000003040005"
        "0006000702000000000000");
}

TEST_F(MapGridTest, HostileMapDataIsReportedShowsEmptyAndTheNextLoadWorks) {
    constexpr std::int32_t intMax = std::numeric_limits<std::int32_t>::max();
    const Bytes good = [&] {
        maps.Set({0, 0}, floorText);
        return *maps.SaveChange()->GetData();
    }();
    Bytes truncated = good;
    // Cuts into gzip's last eight bytes, the checksum and the size, so the compressed data is
    // whole but the stream does not finish.
    truncated.resize(truncated.size() - 6);
    // Zeros squeeze a great deal: this stream grows far beyond the cap.
    const Bytes bomb = MapData::Compress(Bytes(std::size_t{17} << 20, 0));
    // The trailer's size, which sizes the first buffer, said otherwise.
    const auto stating = [&](std::uint32_t size) {
        Bytes lying = good;
        // A gzip stream ends with the uncompressed size in four bytes, low byte first. The rest of
        // the good stream is left as it was.
        for (std::size_t i = 0; i < 4; ++i) {
            lying[lying.size() - 4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
        }
        return lying;
    };
    struct Case {
        std::string name;
        Bytes data;
        std::string report;
    };
    // The sizes are chosen so that the named check is the one that fails. A grid of 4 by 4 needs 5
    // * 5 = 25 cells and gets 24, while 513 by 0 needs 514 and gets 1028, so there the side is at
    // fault and not the data's length.
    const std::vector<Case> cases{
        {"not gzip", Raw({1, 2, 3, 4, 5}), "not a valid gzip stream"},
        {"early end", truncated, "ends early"},
        {"decompression bomb", bomb, "larger than 16 MiB"},
        {"trailer states a byte", stating(1), "not a valid gzip stream"},
        {"trailer states 4 GiB", stating(0xffffffff), "not a valid gzip stream"},
        {"negative palette length", Data(1, {-1}), "longer than the data left"},
        {"palette length beyond the bytes", Data(1, {1000}), "longer than the data left"},
        {"negative width", Data(0, {0, 0, -1, 0}), "negative width"},
        {"far edge past i32", Data(0, {intMax - 3, 0, 5, 0}, 12), "beyond the largest square"},
        {"cells beyond the bytes", Data(0, {0, 0, 4, 4}, 24), "cell block is longer"},
        {"side over 512", Data(0, {0, 0, 513, 0}, 1028), "wider or higher than 512"},
    };
    for (const Case& c : cases) {
        ShowData(c.data);
        EXPECT_EQ(Tiles(), 0u) << c.name;
        const std::string last = scene.env.Reports().back();
        EXPECT_NE(last.find("could not load map Cellar"), std::string::npos) << c.name << ": " << last;
        EXPECT_NE(last.find(c.report), std::string::npos) << c.name << ": " << last;
        // Loaded after each bad case and under the same id, to show that a failed load leaves
        // nothing behind that disturbs the next.
        ShowData(good);
        EXPECT_EQ(Tiles(), 1u) << c.name;
    }
}

TEST_F(MapGridTest, AnIndexBeyondThePaletteLeavesItsSquareEmpty) {
    // No palette texts and one cell with the value 1. The layout is sound, so the load goes on and
    // just this square is reported and left empty.
    ShowData(Data(0, {0, 0, 0, 0}, 1));
    EXPECT_EQ(scene.env.Reports().back(), "invalid palette index: 1");
    EXPECT_EQ(Tiles(), 0u);
}

TEST_F(MapGridTest, DataThatIsNotBase64IsReportedAndTheMapKeepsItsDataAndTakesTheOtherKeys) {
    maps.Set({0, 0}, floorText);
    SaveAndReload();
    ChangeData edit = maps.VisibleMap()->ModifyChange();
    // Just this key is unreadable. The name set beside it must still be applied, and the tile
    // saved before must stay.
    edit.Set("data", "not base64!");
    edit.Set("name", "Cellar");
    maps.ProcessEditMap(edit);
    EXPECT_EQ(maps.VisibleMap()->name, "Cellar");
    EXPECT_TRUE(scene.Reported("error parsing data: not Base64, 11 characters"));
    EXPECT_EQ(Tiles(), 1u);
}

TEST_F(MapGridTest, ReplacingTheCurrentAndShownMapLeavesNoPointerToTheOldOne) {
    ChangeData again;
    again.Set("type", "add_map");
    // The id of the map that is current and shown. Both pointers have to move to the new object,
    // as the table no longer holds the old one.
    again.Set("map_id", "0");
    again.Set("name", "Start Again");
    maps.ProcessAddMap(again);
    ASSERT_EQ(maps.Maps().size(), 1u);
    EXPECT_EQ(maps.CurrentMap(), maps.Maps().front());
    EXPECT_EQ(maps.VisibleMap(), maps.Maps().front());
    EXPECT_EQ(maps.VisibleMap()->name, "Start Again");
}

TEST_F(MapGridTest, TheStandInForAnUnknownModelSavesTheTextItWasGiven) {
    const std::string newer = "lava_pool:1:Glow,1,0.5,0;;Rim,1,1,1:x:7";
    maps.Set({0, 0}, newer);
    maps.Set({1, 0}, floorText);
    EXPECT_TRUE(scene.Reported("MapPiece not found by name: lava_pool - this can be caused by using an old "
                               "version of the app"));
    SaveAndReload();
    EXPECT_EQ(maps.Get(Square{0, 0})->TileText(), newer);
    EXPECT_EQ(maps.GetPalette(), (std::vector<std::string>{newer, floorText}));
}

TEST_F(MapGridTest, ShowingAMapAgainTakesItsTilesFromThePoolsAndKeepsNoMoreThanTheirLimit) {
    // Fewer than the three tiles. The reload still reuses all three, so the limit does not bite on
    // tiles the new grid takes up again at once.
    maps.poolLimit = 1;
    for (int x = 0; x < 3; ++x) {
        maps.Set({x, 0}, floorText);
    }
    const std::vector<MapPiece*> shown = maps.CurrentPieces();
    SaveAndReload();
    EXPECT_EQ(maps.CurrentPieces(), shown) << "the same tiles, on the same squares";

    ChangeData empty;
    empty.Set("type", "add_map");
    empty.Set("map_id", "2");
    empty.Set("name", "Empty");
    maps.ProcessAddMap(empty);
    // The empty map takes up no tiles, so of the three returned one is kept and two are destroyed.
    maps.Load("2");
    EXPECT_EQ(std::ranges::count_if(shown, [](const MapPiece* piece) { return piece->Destroyed(); }), 2)
        << "one tile stays pooled";
}

TEST_F(MapGridTest, UndoRedoAndSavedFollowTheRecordedVersions) {
    maps.Set({0, 0}, floorText);
    maps.RecordUndo();
    maps.Set({1, 0}, floorText);
    maps.RecordUndo();
    // Marks the second version as the saved one; going to another version then counts as a change.
    maps.Save();
    EXPECT_FALSE(maps.Changes());
    maps.Undo();
    EXPECT_TRUE(maps.Changes()) << "undoing past a save counts as a change";
    EXPECT_EQ(Tiles(), 1u);
    EXPECT_TRUE(maps.AreRedos());
    // Drawn on the first version, after the undo. The history is now the start, {0, 0}, and {0, 0}
    // with {0, 1}, so two undos reach the empty grid.
    maps.Set({0, 1}, floorText);
    maps.RecordUndo();
    EXPECT_FALSE(maps.AreRedos()) << "a new stroke drops the redo branch";
    maps.Undo();
    maps.Undo();
    EXPECT_EQ(Tiles(), 0u);
    EXPECT_FALSE(maps.AreUndos());
}

TEST_F(MapGridTest, FillReplacesTheConnectedTilesOfOneKindAndIgnoresAShortBrushOrAnOpenArea) {
    for (int x = 0; x < 3; ++x) {
        maps.Set({x, 0}, floorText);
    }
    // Three floors, a door and one more floor. The door is another kind, so a fill from the left
    // stops there.
    maps.Set({3, 0}, "door:0::t");
    maps.Set({4, 0}, floorText);
    // One part and then two: both are too short to be a tile's text, so the fill leaves the grid
    // alone. The third part may be empty, but it has to be there.
    maps.Fill({0, 0}, "floor");
    maps.Fill({0, 0}, "floor:0");
    EXPECT_EQ(maps.Get(Square{0, 0})->TileText(), floorText) << "a brush of fewer than three parts";

    maps.Fill({1, 0}, "floor:0:Oak,0.5,0.25,0");
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(maps.Get(Square{x, 0})->TileText(), "floor:0:Oak,0.5,0.25,0");
    }
    EXPECT_EQ(maps.Get(Square{4, 0})->TileText(), floorText) << "beyond the doorway";
    // No tiles enclose this square, so a fill from here would have no end and is not begun.
    maps.Fill({10, 10}, floorText);
    EXPECT_EQ(maps.Get(Square{10, 10}), nullptr) << "an open area";
}

TEST_F(MapGridTest, SmartTilesChooseTheirShapesFromTheirNeighbours) {
    // Asks for shape 4, but the tiles then set to its left and right give it 2I. The saved text
    // names the shape it has now, not the one it was given.
    maps.Set({0, 0}, "sided:0:Oak,0.5,0.25,0:4");
    maps.Set({-1, 0}, floorText);
    maps.Set({1, 0}, floorText);
    auto* sided = maps.Get(Square{0, 0});
    EXPECT_EQ(testing::TileScene::MeshName(*sided), "sides2I");
    EXPECT_EQ(sided->Angle(), 0);
    EXPECT_EQ(sided->TileText(), "sided:0:Oak,0.5,0.25,0:2I");

    maps.Set({10, 0}, "wall:0::i");
    // Doors and walls join a wall, so with one on each side it runs straight across at 90 degrees.
    maps.Set({9, 0}, "door:0::t");
    maps.Set({11, 0}, "wall:0::i");
    maps.Set({10, 1}, floorText);
    auto* wall = maps.Get(Square{10, 0});
    EXPECT_EQ(testing::TileScene::MeshName(*wall), "iMesh");
    EXPECT_EQ(wall->Angle(), 90) << "a floor above does not count";
    // Setting this square reshapes the wall above it, {11, 0}, which had a neighbour on its left
    // and now has one below as well.
    maps.Set({11, -1}, "wall:0::i");
    EXPECT_EQ(testing::TileScene::MeshName(*maps.Get(Square{11, 0})), "lMesh");
    EXPECT_EQ(maps.Get(Square{11, 0})->Angle(), 180) << "joins left and down";

    // A doorway between two walls turns across them; at rotation 0 a doorway below widens it.
    maps.Set({20, 0}, "wall:0::i");
    maps.Set({22, 0}, "wall:0::i");
    maps.Set({21, 0}, "door:0::t");
    EXPECT_EQ(testing::TileScene::MeshName(*maps.Get(Square{21, 0})), "thin");
    EXPECT_EQ(maps.Get(Square{21, 0})->Angle(), 90);
    maps.Set({30, 0}, "door:0::t");
    maps.Set({30, -1}, "door:0::t");
    maps.Set({31, 0}, floorText);
    EXPECT_EQ(testing::TileScene::MeshName(*maps.Get(Square{30, 0})), "wide");
    EXPECT_EQ(maps.Get(Square{30, 0})->Angle(), 180);

    // Loading keeps the stored shapes and angles as they are.
    const std::string stored = maps.Get(Square{10, 0})->TileText();
    SaveAndReload();
    EXPECT_EQ(maps.Get(Square{10, 0})->TileText(), stored);
}

TEST_F(MapGridTest, AFieldsCropGrowsOnlyUnderAnotherField) {
    maps.Set({0, 0}, "crops:0::2:1");
    maps.Set({-1, 0}, "field:0::2");
    maps.Set({1, 0}, "field:0::2");
    auto* crops = dynamic_cast<FieldWithCrop*>(maps.Get(Square{0, 0}));
    ASSERT_TRUE(crops);
    EXPECT_EQ(testing::TileScene::MeshName(*crops), "sides0") << "fields on both sides";
    // The text asked for shape 2 with a crop. Its neighbours decide both, so the last two parts
    // become 0 and 0.
    EXPECT_EQ(crops->TileText(), "crops:0::0:0") << "no field above: no crop";
    EXPECT_FALSE(crops->Crop()->ActiveSelf());

    // Has no crop itself but still counts as a field, which is enough for the crop below it to
    // grow.
    maps.Set({0, 1}, "crops:0::2:0");
    EXPECT_TRUE(crops->Crop()->ActiveSelf());
    const engine::Vector3 grown = crops->Crop()->transform.localPosition;
    EXPECT_NEAR(grown.y, 0.5f, 1e-6f) << "moved on the ground only";
    // The crop is moved sideways by at most this amount, so the test checks a range and not an
    // exact place.
    EXPECT_LE(std::abs(grown.x), crops->jitterAmount);
    SaveAndReload();
    // Fetched again because a reload fills the squares anew, and the earlier pointer need not be
    // the tile now standing there.
    crops = dynamic_cast<FieldWithCrop*>(maps.Get(Square{0, 0}));
    EXPECT_EQ(crops->TileText(), "crops:0::0:1");
    EXPECT_EQ(crops->Crop()->transform.localPosition.Get(), grown) << "loading keeps where the crop stood";

    // Splits into four parts, counting the empty one between the two colons, where this kind of
    // tile needs five.
    maps.Set({5, 5}, "crops:0::2");
    EXPECT_EQ(scene.env.Reports().back(), "fieldWithCrop expects 5+ string parts.  parts: crops:0::2");
}

TEST_F(MapGridTest, MalformedTileTextsAreReportedAndApplyWhatTheyCan) {
    maps.Set({0, 0}, "floor:x:");
    EXPECT_EQ(scene.env.Reports().back(), "error parsing angle string: x");
    maps.Set({1, 0}, "floor:3:");
    EXPECT_EQ(maps.Get(Square{1, 0})->Angle(), 270);
    EXPECT_EQ(maps.Get(Square{1, 0})->TileText(), "floor:3:Stone,0.5,0.5,0.5");
    // Three parts, the last of them empty. A wall's shape would be the fourth.
    maps.Set({2, 0}, "wall:0:");
    EXPECT_EQ(scene.env.Reports().back(), "smartwall expects 4+ string parts.  parts: wall:0:");
    maps.Set({3, 5}, "sided:0::9");
    EXPECT_TRUE(scene.Reported("unknown meshId: 9"));
    // Quarter turns from other devices, as many as a number holds.
    maps.Set({4, 0}, "floor:2147483647:");
    EXPECT_EQ(maps.Get(Square{4, 0})->Angle(), 270);
    maps.Set({5, 0}, "floor:-2147483648:");
    EXPECT_EQ(maps.Get(Square{5, 0})->Angle(), 0) << "a turn back is refused";
}

TEST_F(MapGridTest, AFourFacedTileTakesTwoMaterialGroupsAndShowsTheFacesWithoutNeighbours) {
    // A double semicolon parts the two material groups. The first goes to the face named floor and
    // the second to the other faces.
    maps.Set({0, 0}, "box:0:Oak,0.5,0.25,0;;Stone,1,0,0");
    auto* box = dynamic_cast<SmartWall2*>(maps.Get(Square{0, 0}));
    ASSERT_TRUE(box);
    const auto groups = box->Materials();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0][0]->BaseColor().g, 0.25f);
    EXPECT_EQ(groups[1][0]->BaseColor().r, 1.0f);
    for (engine::Renderer* renderer : box->renderers) {
        const std::string& face = renderer->Object().Name();
        EXPECT_EQ(renderer->sharedMaterials[0u], face == "floor" ? groups[0][0] : groups[1][0]) << face;
    }
    // Passing no materials is reported and is not an error that stops the caller.
    box->WriteMaterials(std::nullopt);
    EXPECT_EQ(scene.env.Reports().back(), "can't set materials to null");

    maps.Set({1, 0}, floorText);
    for (engine::Renderer* renderer : box->renderers) {
        const std::string& face = renderer->Object().Name();
        EXPECT_EQ(renderer->enabled.Get(), face != "l") << face << ": l faces the tile on the right";
    }
}

TEST_F(MapGridTest, ThreeMapChangesWhileSkippingShowOnlyTheLastWhenSkippingEnds) {
    for (const char* id : {"1", "2", "3"}) {
        ChangeData add;
        add.Set("type", "add_map");
        add.Set("map_id", id);
        add.Set("name", std::string("Map ") + id);
        maps.ProcessAddMap(add);
    }
    scene.logs.playbackSpeed = Speed::skip;
    for (const char* id : {"1", "2", "3"}) {
        ChangeData current;
        current.Set("type", "set_current_map");
        current.Set("map_id", id);
        maps.ProcessSetCurrentMap(current);
        // The current map changes with each record, even while skipping. Showing it is what waits.
        EXPECT_EQ(maps.CurrentMap()->id, id);
    }
    // Gives a waiting load the frames to run in, so the zero after it means the load was held back
    // and not merely late.
    scene.Frames(2);
    EXPECT_EQ(scene.Logged("loaded map: Map 3"), 0u);
    scene.logs.playbackSpeed = Speed::play;
    scene.Frames(2);
    // The first two maps were replaced as the target before loading began, so neither is ever
    // built.
    EXPECT_EQ(scene.Logged("loaded map: Map 1") + scene.Logged("loaded map: Map 2"), 0u);
    EXPECT_EQ(scene.Logged("loaded map: Map 3"), 1u);
    EXPECT_EQ(maps.VisibleMap()->id, "3");
}

TEST_F(MapGridTest, MapIdsNamesAndTheNewMapRecord) {
    for (const char* id : {"1", "2"}) {
        ChangeData add;
        add.Set("type", "add_map");
        add.Set("map_id", id);
        add.Set("name", id == std::string("1") ? "Cellar" : "cellar 1");
        maps.ProcessAddMap(add);
    }
    // Names are compared without regard to letter case, so "cellar 1" takes the number 1 and the
    // next free one is 2.
    EXPECT_EQ(maps.UniqueMapName("Cellar"), "Cellar 2");
    EXPECT_TRUE(maps.NameTaken("start map"));
    ChangeData remove;
    remove.Set("type", "remove_map");
    remove.Set("map_id", "1");
    maps.ProcessRemoveMap(remove);
    // Maps "0" and "2" remain. The new id follows the highest number in use and does not fill the
    // gap at 1.
    EXPECT_EQ(maps.NewMapId(), "3");
    EXPECT_EQ(maps.UniqueMapName("Cellar"), "Cellar");

    // Takes the plain name and the numbers 1 to 100, after which the search for a free name gives
    // up. The ids begin with a letter, so they look nothing like the numbered ones.
    for (int n = 0; n <= 100; ++n) {
        ChangeData add;
        add.Set("type", "add_map");
        add.Set("map_id", "t" + std::to_string(n));
        add.Set("name", n == 0 ? std::string("Tomb") : "Tomb " + std::to_string(n));
        maps.ProcessAddMap(add);
    }
    EXPECT_EQ(maps.UniqueMapName("Tomb"), std::nullopt);
    EXPECT_EQ(scene.env.Reports().back(), "Could not find a unique name");

    EXPECT_EQ(Map("4", "Crypt").Save().ToString(),
              "{map_id:4, name:Crypt, lighting:bright,10,False, world:False, vision_setting:player}");
    Map world("5", "World");
    world.world = true;
    Map local("6", "Town");
    // Leaves out the map marked as world and keeps the order of the pointers given.
    EXPECT_EQ(MapExtensions::Local({&world, &local}), std::vector<Map*>{&local});
}

TEST_F(MapGridTest, TheGmsMapOperationsSendTheirRecordsOrRefuseFirst) {
    // The records of the one log sent, and the log taken off so that the next may go.
    const auto sent = [&] {
        std::vector<std::string> texts;
        if (scene.logs.pendingLog) {
            for (const ChangeData& record : scene.logs.pendingLog->changes) {
                texts.push_back(record.ToString());
            }
        }
        // A waiting log blocks the next one, so it is taken off here. Each call therefore returns
        // just what was sent since the last.
        scene.logs.pendingLog.reset();
        return texts;
    };
    EXPECT_EQ(maps.AddMap("Crypt", true), "1");
    EXPECT_EQ(sent(), std::vector<std::string>{
                          "{type:add_map, map_id:1, name:Crypt, world:True, vision_setting:omni}"});
    EXPECT_EQ(maps.Maps().size(), 1u) << "the map comes when its record does";

    // Stands in for the record's return through the log, which is what puts the map into the
    // table.
    ChangeData crypt;
    crypt.Set("type", "add_map");
    crypt.Set("map_id", "1");
    crypt.Set("name", "Crypt");
    maps.ProcessAddMap(crypt);
    ChangeData box = testing::LogScene::Place("box", "chest");
    box.Set("map_id", "1");
    // A model on the map about to be removed, so the removal must also carry a delete record for
    // it. Both go in one log.
    scene.open.models.ProcessPlace(box);
    maps.Remove("1");
    const std::vector<std::string> removal = sent();
    ASSERT_EQ(removal.size(), 2u);
    EXPECT_EQ(removal[0], "{type:remove_map, map_id:1}");
    EXPECT_NE(removal[1].find("type:delete"), std::string::npos) << removal[1];

    // The removal was sent but never processed, so map "1" is still in the table. The name clashes
    // with map "0" in other letter case.
    EXPECT_FALSE(maps.Rename("1", "start MAP"));
    EXPECT_EQ(scene.flash.Messages().back(), "Name already taken.");
    EXPECT_EQ(sent(), std::vector<std::string>{});
    // The map's own name in other letter case is no clash with itself.
    EXPECT_TRUE(maps.Rename("0", "START map"));
    EXPECT_EQ(sent(), std::vector<std::string>{"{type:edit_map, map_id:0, name:START map}"});
    LightingSettings dim;
    dim.lightLevel = LightLevel::dim;
    maps.SaveLighting(dim);
    // Holds the id and the one key that changed, so other settings of the map are not overwritten.
    EXPECT_EQ(sent(), std::vector<std::string>{"{type:edit_map, map_id:0, lighting:dim,10,False}"});
    EXPECT_EQ(maps.VisibleMap()->lighting.lightLevel, LightLevel::bright) << "until the record is back";

    struct Refusal {
        std::function<void()> operation;
        std::string dialog;
    };
    for (const Refusal& refusal : std::vector<Refusal>{
             {[&] { maps.AddMap("", false); }, "can't use empty name"},
             {[&] { maps.Remove("0"); }, "Canot remove current map"},
             {[&] { maps.Remove("9"); }, "Unknown id: 9"},
             {[&] { maps.SetCurrentMap(); }, "This is already the current map."},
         }) {
        // Each refusal has to show its dialog and send nothing, which is why both are checked.
        refusal.operation();
        EXPECT_EQ(scene.dialog.Message(), refusal.dialog);
        EXPECT_EQ(sent(), std::vector<std::string>{}) << refusal.dialog;
    }

    // With a log still waiting, the new map's record is refused: no id comes back.
    EXPECT_EQ(maps.AddMap("Tower", false), "2");
    // The log with "Tower" has not been taken off, so this record and the rename after it are
    // refused, and just the first one is found waiting.
    EXPECT_EQ(maps.AddMap("Keep", false), std::nullopt);
    EXPECT_FALSE(maps.Rename("0", "Hall"));
    EXPECT_EQ(sent(), std::vector<std::string>{"{type:add_map, map_id:2, name:Tower}"});

    // Shows a preview map. The record for "Tower" was never processed, so id 2 is still free and
    // the preview gets it.
    maps.PrepForGeneration();
    EXPECT_EQ(maps.VisibleMap()->name, "New Map");
    EXPECT_EQ(maps.VisibleMap()->id, "2");
    EXPECT_EQ(maps.Get(std::string_view("2")), nullptr) << "a preview is not in the table";
    // The preview differs from the current map "0", so this sends its id where the same call was
    // refused earlier.
    maps.SetCurrentMap();
    EXPECT_EQ(sent(), std::vector<std::string>{"{type:set_current_map, map_id:2}"});
    maps.Load("0");
    EXPECT_EQ(maps.VisibleMap(), maps.CurrentMap()) << "showing a map ends the preview";
}

TEST_F(MapGridTest, RecentlyUsedMapsKeepTheLastTwenty) {
    platform::MemoryStoredSettings settings;
    maps.settings = &settings;
    // Fills the list to its limit of twenty with "0" to "19".
    for (int n = 0; n < 20; ++n) {
        maps.AddRecent(std::to_string(n));
    }
    // Already in the list, so it moves to the end as the latest. Nothing is dropped, and "0" is
    // still the oldest.
    maps.AddRecent("5");
    EXPECT_EQ(maps.RecentlyUsedMapIds().size(), 20u) << "moving one does not grow the list";
    EXPECT_EQ(maps.RecentlyUsedMapIds().back(), "5");
    // The twenty-first id. "0" falls off the front, which leaves "1" as the oldest.
    maps.AddRecent("new");
    const auto ids = maps.RecentlyUsedMapIds();
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(ids.front(), "1") << "the oldest went";
    EXPECT_EQ(ids.back(), "new");
}

} // namespace
} // namespace talemoot
