// The entity registry on a 100 x 100 floored map with 500 things crowded into its middle: "place",
// "modify" (position, then hit points) and "delete" records applied per second through the log
// processor, against simdjson parsing and walking the same records' JSON; the occupancy grid's
// rebuild; free-spot searches from the crowded middle (1 x 1, 3 x 3, and a party of six),
// against a scan of every square with IsSpotFree, the answers checked to be the same; and one
// "modify" of a position until the board's tables are ready again, against rebuilding them all.

#include "board/MapManager.h"
#include "board/MaterialManager.h"
#include "board/ModelCatalogue.h"
#include "board/ModelManager.h"
#include "engine/Clock.h"
#include "engine/DrawList.h"
#include "engine/Scene.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "platform/Files.h"
#include "render/BoardView.h"
#include "rules/Entity.h"
#include "sync/ErrorLogger.h"
#include "sync/Log.h"
#include "sync/LogManager.h"
#include "util/NumberText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <simdjson.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace talemoot;
using engine::Vector2Int;
using Clock = std::chrono::steady_clock;

// Three measurements run on one Board: Records, Searches and Tables. Records places and deletes
// its own things in each round and leaves none behind, Searches puts a last round of things down
// and keeps them, and Tables moves one of those. Each times the program's own code and a baseline
// over the same board in the same process and compares medians. Check ends the run if a result is
// not as expected, so a ratio is printed only for work that was really done.
constexpr int side = 100;
// At most crowdSide squared (576), since each thing takes its own square from the crowd, and at
// most 1000, the step between the ids of two rounds in MakeRound.
constexpr int thingCount = 500;
// The things stand on 500 of the 576 squares of the middle 24 x 24.
constexpr int crowdFrom = 38;
// The crowd covers 38 to 61 on both axes, so the middle at 50 has occupied squares on every side
// and a search from there has to work its way outwards.
constexpr int crowdSide = 24;
// Odd, so a median is one real measurement. It is also the round number Searches uses: Records
// takes 0 to 14, so 15 gives ids not used before.
constexpr int runs = 15;
const Vector2Int middle{50, 50};

// Takes a copy, so sorting leaves the caller's order alone. Of 15 values it returns index 7; of an
// even count, the upper of the two in the middle. The list must not be empty.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The median of the runs' times, in seconds.
double MedianSeconds(int count, const std::function<void()>& work) {
    std::vector<double> times;
    for (int run = 0; run < count; ++run) {
        // Only the call of work lies between the two clock readings: the second is taken before
        // push_back can grow the list.
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    return Median(times);
}

// The ratio is value over baseline, so its good side depends on the unit: 50 us against 200 us
// gives 0.250 and is faster, while for records/s a higher ratio is faster.
void Line(const char* what, double value, const char* unit, double baseline, const char* baselineWhat) {
    std::printf("%-52s %14.1f %-10s ratio %8.3f  (baseline: %s %.1f)\n", what, value, unit, value / baseline,
                baselineWhat, baseline);
}

// Works in every build, unlike assert, which NDEBUG removes.
void Check(bool same, const char* what) {
    if (!same) {
        std::fprintf(stderr, "different answers: %s\n", what);
        std::exit(1);
    }
}

// What simdjson alone costs: parse the records and touch every key and value.
std::size_t ParseAndWalk(const simdjson::padded_string& text) {
    // Kept between calls so that its buffers are reused and later parses are not charged for
    // allocating them. The parsed document lives in the parser, so nothing read from it may be
    // kept past the next parse.
    static simdjson::dom::parser parser;
    std::size_t touched = 0;
    for (simdjson::dom::element change : parser.parse(text).get_array()) {
        for (simdjson::dom::element pair : change["properties"].get_array()) {
            touched += std::string_view(pair["key"]).size();
            std::string_view value;
            // Asking with get gives an error code instead of an exception for a value that is not
            // a string; such a pair then counts by its key alone.
            if (pair["value"].get(value) == simdjson::SUCCESS) {
                touched += value.size();
            }
        }
    }
    // Returning the sum, which Records checks, keeps the walk from being optimized away.
    return touched;
}

// Joins the records into one JSON array. The opening bracket alone has size 1, so the first record
// gets no comma before it, and an empty list becomes "[]".
simdjson::padded_string JsonOf(const std::vector<ChangeData>& records) {
    std::string text = "[";
    for (const ChangeData& record : records) {
        text += (text.size() > 1 ? "," : "") + record.ToJson();
    }
    // The parser may read a little past the end of the text, and padded_string provides the spare
    // bytes for that.
    return simdjson::padded_string(text + "]");
}

// The nearest free spot by a scan of every square of the map: rings, then x, then y.
std::optional<Vector2Int> ScanForSpot(const ModelManager& models, Vector2Int near, Vector2Int size,
                                      const ModelManager::SquareSet* excluded) {
    std::optional<Vector2Int> best;
    int bestDistance = INT32_MAX;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            // The ring a square lies on around near: from (50, 50), the square (47, 52) is max(3,
            // 2) = 3 rings out.
            const int distance = std::max(std::abs(x - near.x), std::abs(y - near.y));
            // Strictly less, so among squares of one ring the first in x, then y order stays;
            // Searches compares the answers exactly, so this tie order matters. The distance is
            // tested first, which spares IsSpotFree for squares that could not win.
            if (distance < bestDistance && models.IsSpotFree({x, y}, size, nullptr, excluded)) {
                best = Vector2Int{x, y};
                bestDistance = distance;
            }
        }
    }
    return best;
}

// A headless board with the managers the records pass through. The scene, the files and both logs
// are members, so one Board carries its state through all three measurements.
struct Board {
    Board() {
        std::filesystem::create_directories(folder);
        scene.Create<ErrorLogger>(log, crashReporter);
        logs = &scene.Create<LogManager>(files);
        maps = &scene.Create<MapManager>();
        const ModelCatalogue& catalogue = Catalogue();
        scene.Create<MaterialManager>(catalogue.materials);
        models = &scene.Create<ModelManager>();
        models->modelsParent = &scene.Create<engine::SceneObject>("Models");
        models->AddTemplates(catalogue);
        // The map's templates come from the model manager, so the catalogue has to be added there
        // first.
        maps->AddTemplates(models->AllTemplates());
        maps->Clear(false);
        scene.Start();
        for (int x = 0; x < side; ++x) {
            for (int y = 0; y < side; ++y) {
                maps->SetBasic({x, y}, std::string("stone_floor:0:"), true);
            }
        }
        std::vector<Vector2Int> squares;
        for (int x = crowdFrom; x < crowdFrom + crowdSide; ++x) {
            for (int y = crowdFrom; y < crowdFrom + crowdSide; ++y) {
                squares.push_back({x, y});
            }
        }
        // A fixed seed, so each run of the program crowds the same squares. Cutting the shuffled
        // list to 500 leaves 76 free squares scattered through the crowd.
        std::mt19937 random(22);
        std::ranges::shuffle(squares, random);
        squares.resize(thingCount);
        spots = squares;
        log_.created_at = 1700000000000;
    }
    ~Board() {
        // The overload with an error code does not throw for a failed removal; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    static const ModelCatalogue& Catalogue() {
        // Loaded once, on the first call, and kept until the program ends.
        static const ModelCatalogue catalogue = ModelCatalogue::Load(ModelCatalogue::BesideProgram());
        return catalogue;
    }

    // The records of one round: the things placed, moved, hurt and deleted.
    struct Round {
        // Index i means the same thing in all four lists. They have to be applied in this order,
        // as the later ones name things that place creates.
        std::vector<ChangeData> place, move, hurt, remove;
    };
    Round MakeRound(int round) const {
        static const char* const kinds[] = {"goblin", "chest", "barrel", "orc", "table", "rock", "wolf"};
        Round made;
        for (int i = 0; i < thingCount; ++i) {
            // Round 2, thing 5 gets 100002005, so no id comes back in a later round.
            const std::string id = NumberText::Format(int64_t{100000000} + round * 1000 + i);
            ChangeData place;
            place.Set("type", "place");
            place.Set("model", kinds[i % 7]);
            place.Set("entity_id", id);
            place.Set("hp", int32_t{7});
            place.Set("map_id", "0");
            place.Set("position", spots[static_cast<std::size_t>(i)]);
            made.place.push_back(place);
            ChangeData move;
            move.Set("type", "modify");
            move.Set("entity_id", id);
            // Each thing moves to the next one's square and the last to the first's, so every
            // record is a real change of position. While the list is applied two things may share
            // a square; afterwards the same 500 squares are taken again.
            move.Set("position", spots[static_cast<std::size_t>((i + 1) % thingCount)]);
            made.move.push_back(move);
            ChangeData hurt;
            hurt.Set("type", "modify");
            hurt.Set("entity_id", id);
            // Different from the 7 it was placed with, so the record changes something.
            hurt.Set("hp", int32_t{3});
            made.hurt.push_back(hurt);
            ChangeData remove;
            remove.Set("type", "delete");
            remove.Set("entity_id", id);
            made.remove.push_back(remove);
        }
        return made;
    }

    void Apply(const std::vector<ChangeData>& records) {
        for (const ChangeData& record : records) {
            logs->ProcessChangeSync(log_, record);
        }
    }

    // The process id keeps two runs at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench-registry-" + std::to_string(getpid()));
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    // Declared after the clock and the log it is built on, so it is also destroyed before them.
    engine::Scene scene{clock, log};
    platform::Files files{folder};
    LogManager* logs = nullptr;
    MapManager* maps = nullptr;
    ModelManager* models = nullptr;
    std::vector<Vector2Int> spots;
    Log log_;
};

void Records(Board& board) {
    struct Phase {
        const char* what;
        // Says which of a Round's lists the phase applies, so one loop can serve all four.
        std::vector<ChangeData> Board::Round::*records;
        std::vector<double> applied, parsed;
    };
    std::vector<Phase> phases{{"place records applied", &Board::Round::place, {}, {}},
                              {"modify records (position) applied", &Board::Round::move, {}, {}},
                              {"modify records (hp) applied", &Board::Round::hurt, {}, {}},
                              {"delete records applied", &Board::Round::remove, {}, {}}};
    for (int run = 0; run < runs; ++run) {
        const Board::Round round = board.MakeRound(run);
        for (Phase& phase : phases) {
            const std::vector<ChangeData>& records = round.*phase.records;
            // The JSON is built before the clock starts, so neither side pays for writing it.
            const simdjson::padded_string json = JsonOf(records);
            auto start = Clock::now();
            std::size_t touched = ParseAndWalk(json);
            phase.parsed.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            start = Clock::now();
            board.Apply(records);
            phase.applied.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            Check(touched > 0, "nothing parsed");
        }
        // The next round expects an empty board, and a delete that missed its thing would show
        // here.
        Check(board.models->Count() == 0, "every thing deleted");
        board.scene.Tick();
    }
    for (const Phase& phase : phases) {
        // 500 records over the median seconds: 0.002 s would be 250,000 records/s. The ratio
        // compares two rates, so 0.5 means applying runs at half the speed of parsing.
        Line(phase.what, thingCount / Median(phase.applied), "records/s", thingCount / Median(phase.parsed),
             "simdjson parse");
    }
}

void Searches(Board& board) {
    // Only the place list is applied, so these things stay on the board for the searches and for
    // Tables.
    board.Apply(board.MakeRound(runs).place);
    ModelManager& models = *board.models;
    models.MapUpdated();
    // Each run makes both calls, so the figure includes MapUpdated. It has no baseline and is
    // printed without a ratio.
    const double refresh = MedianSeconds(runs, [&] {
        models.MapUpdated();
        models.RefreshMap();
    });
    std::printf("%-52s %14.1f %-10s\n", "RefreshMap (10,000 tiles, 500 things)", refresh * 1e6, "us");

    for (const Vector2Int size : {Vector2Int{1, 1}, Vector2Int{3, 3}}) {
        std::optional<Vector2Int> rings;
        std::optional<Vector2Int> scanned;
        const double ringTime = MedianSeconds(runs, [&] { rings = models.FreeSpotNear(middle, size, -1); });
        const double scanTime =
            MedianSeconds(runs, [&] { scanned = ScanForSpot(models, middle, size, nullptr); });
        // Two empty answers would compare equal, so a spot is demanded as well; the label below
        // reads it.
        Check(rings == scanned && rings.has_value(), "free spot near the middle");
        const std::string what = "FreeSpotNear " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                 " from the middle, at (" + std::to_string(rings->x) + ", " +
                                 std::to_string(rings->y) + ")";
        Line(what.c_str(), ringTime * 1e6, "us", scanTime * 1e6, "scan of every square");
    }

    std::vector<Entity*> party;
    for (const char* model : {"goblin", "goblin", "orc", "wolf", "ogre", "goblin"}) {
        party.push_back(models.PlaceNew(model));
    }
    std::optional<std::vector<std::pair<Entity*, Vector2Int>>> found;
    std::vector<std::pair<Entity*, Vector2Int>> scanned;
    const double ringTime = MedianSeconds(runs, [&] { found = models.FindFreeSpots(party, middle); });
    const double scanTime = MedianSeconds(runs, [&] {
        scanned.clear();
        // The spots are only chosen, not occupied, so without this set the next member could be
        // given the same one.
        ModelManager::SquareSet excluded;
        for (Entity* member : party) {
            const Vector2Int size = member->ActualSize();
            const auto spot = ScanForSpot(models, middle, size, &excluded);
            Check(spot.has_value(), "a spot for each member");
            scanned.emplace_back(member, *spot);
            // The whole footprint is barred: a 2 x 2 member at (10, 10) adds (10, 10), (10, 11),
            // (11, 10) and (11, 11).
            for (int x = 0; x < size.x; ++x) {
                for (int y = 0; y < size.y; ++y) {
                    excluded.insert({spot->x + x, spot->y + y});
                }
            }
        }
    });
    // Compares members, spots and their order, so both sides must serve the party in the sequence
    // given.
    Check(found && *found == scanned, "the party's spots");
    Line("FindFreeSpots, a party of six (one large)", ringTime * 1e6, "us", scanTime * 1e6,
         "scan of every square");
}

void Tables(Board& board) {
    ModelManager& models = *board.models;
    engine::DrawList list(2);
    // A first gathering outside the clock, so the timed ones start from a list already filled.
    list.Update(board.scene, app::BoardView::GroupOf);
    const std::vector<Entity*> all = models.All();
    Entity& mover = *all.front();
    int step = 0;
    // A "modify" moving one thing, then what the view does for it: gather the draw list and
    // build the tables of the group that changed.
    const auto moveOne = [&] {
        ChangeData move;
        move.Set("type", "modify");
        move.Set("entity_id", mover.id);
        // Alternates between (2, 2) and (3, 2), away from the crowd. The step runs on through both
        // measurements, so no call repeats the position before it.
        move.Set("position", Vector2Int{2 + step % 2, 2});
        ++step;
        board.Apply({move});
    };
    std::size_t rebuiltBoth = 0;
    const double changed = MedianSeconds(runs, [&] {
        moveOne();
        // Read before Update, so that a change of the tiles' revision by this one move can be
        // seen.
        const std::uint64_t tiles = list.Revision(app::BoardView::tiles);
        list.Update(board.scene, app::BoardView::GroupOf);
        auto tables = app::BoardView::Tables(list.Items(app::BoardView::entities));
        rebuiltBoth += list.Revision(app::BoardView::tiles) != tiles ? 1u : 0u;
        Check(!tables[0].isEmpty(), "things drawn");
    });
    // The short path builds no tile tables, which is a fair comparison only if the tiles' group
    // stayed the same in every run.
    Check(rebuiltBoth == 0, "the tiles' group unchanged by a thing's move");
    const double full = MedianSeconds(runs, [&] {
        // The same move and gathering as above, so the two times differ by the building of the
        // tile tables.
        moveOne();
        list.Update(board.scene, app::BoardView::GroupOf);
        auto tileTables = app::BoardView::Tables(list.Items(app::BoardView::tiles));
        auto thingTables = app::BoardView::Tables(list.Items(app::BoardView::entities));
        Check(!tileTables[0].isEmpty() && !thingTables[0].isEmpty(), "everything drawn");
    });
    std::printf("(%zu tile parts, %zu parts of things)\n", list.Items(app::BoardView::tiles).size(),
                list.Items(app::BoardView::entities).size());
    Line("one modify (position) until the tables are ready", changed * 1e6, "us", full * 1e6,
         "rebuild of every table");
}

} // namespace

// The order matters: Records requires an empty registry after each round, and Tables needs the
// things Searches leaves.
int main() {
    Board board;
    Records(board);
    Searches(board);
    Tables(board);
    return 0;
}
