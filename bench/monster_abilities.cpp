// The stat-block readers: the catalogue's monsters' ability lists built (every entry through the
// readers) against the same lists only read from their record text, in entries per second; then
// for each pattern a 3000-unit hostile description (" exhales " repeated after the pattern's
// opening) against a plain entry, and the slowest single entry, which the match limit keeps under
// 1 ms. The breath wording's pattern is timed as a bare pattern with the readers' options and
// without the match limit, since it is the one whose repeated words backtrack.

#include "engine/Clock.h"
#include "engine/Scene.h"
#include "features/MonsterAbility.h"
#include "features/StatBlockText.h"
#include "platform/DiagnosticLog.h"
#include "rules/Monster.h"
#include "sync/ChangeData.h"
#include "util/Regex.h"
#include "util/Utf16.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using namespace talemoot;
using Clock = std::chrono::steady_clock;

class NoDiagnostics final : public platform::DiagnosticLog {
protected:
    void Emit(const platform::LogLine&) override {}
};

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The shortest of five runs of work, in seconds.
template <typename Work> double Best(Work work) {
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        work();
        best = std::min(best, Seconds(start));
    }
    return best;
}

std::vector<std::vector<MonsterAbility>> CatalogueLists(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json catalogue = nlohmann::json::parse(in);
    std::vector<std::vector<MonsterAbility>> lists;
    for (const auto& model : catalogue.at("models")) {
        if (!model.contains("monster") || !model["monster"].contains("abilities")) {
            continue;
        }
        std::vector<MonsterAbility> entries;
        for (const auto& entry : model["monster"]["abilities"]) {
            entries.push_back({entry.at("name").get<std::string>(), entry.at("desc").get<std::string>(),
                               entry.value("attack_bonus", 0)});
        }
        lists.push_back(std::move(entries));
    }
    return lists;
}

// The opening, then " exhales " until the text and its ending make 3000 UTF-16 units. The ending
// gives what the pattern requires to be present, so that the engine cannot refuse the text at
// once and has to try every way of splitting the repeated words.
std::string Hostile(const std::string& opening, const std::string& ending = {}) {
    std::string text = opening;
    while (Utf16::Length(text) + 9 + Utf16::Length(ending) <= StatBlockText::maxDescriptionUnits) {
        text += " exhales ";
    }
    return text + ending;
}

} // namespace

int main(int /*argc*/, char** argv) {
    NoDiagnostics log;
    engine::SystemClock clock;
    engine::Scene scene(clock, log);
    Monster& monster = scene.Create<Monster>("bench");
    const auto lists =
        CatalogueLists(std::filesystem::path(argv[0]).parent_path() / "content" / "models.json");
    std::size_t entries = 0;
    for (const auto& list : lists) {
        entries += list.size();
    }
    constexpr int rounds = 200;

    const double built = Best([&] {
        for (int round = 0; round < rounds; ++round) {
            for (const auto& list : lists) {
                monster.abilities = list;
                (void)monster.Abilities();
            }
        }
    });
    std::vector<ChangeData> records(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        records[i].Set("abilities", lists[i]);
    }
    const double read = Best([&] {
        for (int round = 0; round < rounds; ++round) {
            for (const ChangeData& record : records) {
                (void)record.GetMonsterAbilities("abilities");
            }
        }
    });
    const double perRound = static_cast<double>(entries) * rounds;
    std::printf("%zu catalogue monsters, %zu entries\n", lists.size(), entries);
    std::printf("Monster.Abilities        %12.0f entries/s\n", perRound / built);
    std::printf("GetMonsterAbilities      %12.0f entries/s  (Abilities takes %.1f times as long)\n",
                perRound / read, built / read);

    const std::string attack =
        "Melee Weapon Attack: +4 to hit, reach 5 ft., one target. Hit: 7 (2d4 + 2) piercing "
        "damage";
    // Everything the breath pattern needs but its last full stop.
    const std::string breathEnding =
        "x in a 15-foot cone. Each creature must make a DC 13 Dexterity saving throw, taking 24 (7d6) fire "
        "damage on a failed save, or half as much damage on a successful one";
    const struct {
        const char* pattern;
        std::string opening;
        std::string ending;
    } hostile[] = {
        {"basic attack", attack, ""},
        {"knock prone", attack + ". If the target is a creature, it must succeed on a DC 11", ""},
        {"extra damage", attack + ", and the target must make a DC 11 Constitution saving throw, taking", ""},
        {"paralysing",
         attack + ", and the target must make a DC 11 Constitution saving throw, taking 9 (2d8) "
                  "poison damage on a failed save, or half as much damage on a successful one.",
         ""},
        {"poisoned", attack + ", and the target must succeed on a DC 11", ""},
        {"pack tactics", "The wolf has advantage on an attack roll against a creature if at least one of the",
         ""},
        {"breath", "The dragon", breathEnding},
    };
    const MonsterAbility plain{"Bite", attack + ".", 4};
    const double plainSeconds = Best([&] {
                                    for (int round = 0; round < 1000; ++round) {
                                        (void)plain.GetAbility(monster);
                                    }
                                }) /
                                1000;
    std::printf("\nplain entry through the readers %10.2f us\n", plainSeconds * 1e6);
    double worst = plainSeconds;
    for (const auto& each : hostile) {
        const MonsterAbility entry{"Bite", Hostile(each.opening, each.ending), 4};
        const double seconds = Best([&] { (void)entry.GetAbility(monster); });
        worst = std::max(worst, seconds);
        std::printf("hostile %-14s          %10.2f us  ratio %8.1f\n", each.pattern, seconds * 1e6,
                    seconds / plainSeconds);
    }
    for (const auto& list : lists) {
        for (const MonsterAbility& entry : list) {
            worst = std::max(worst, Best([&] { (void)entry.GetAbility(monster); }));
        }
    }

    // The breath wording's pattern over its hostile text, with and without the limit.
    const std::string breathPattern =
        R"re(^The [\w\s]+ exhales [\w\s]+ in an? (?<areaSize>\d+)-foot (?<areaType>cone|line that is (?<areaSizeSecondary>\d+) (ft\.|feet) wide)\. Each creature.*must make a DC (?<dc>\d+) (?<saveType>\w+) saving throw, taking \d+ \((?<diceCount>\d+)d(?<diceSize>\d+)\) (?<damageType>\w+) damage on a failed save, or half as much damage on a successful one\.( Being underwater doesn't grant resistance against this damage\.)?$)re";
    const Regex limited(breathPattern, StatBlockText::patternOptions);
    const Regex unlimited(breathPattern, {.unicodeProperties = true});
    const std::string breathText = Hostile("The dragon", breathEnding);
    RegexMatch::Status limitedStatus = RegexMatch::Status::noMatch;
    const double limitedSeconds = Best([&] { limitedStatus = limited.Match(breathText).GetStatus(); });
    RegexMatch::Status unlimitedStatus = RegexMatch::Status::noMatch;
    const double unlimitedSeconds = Best([&] { unlimitedStatus = unlimited.Match(breathText).GetStatus(); });
    worst = std::max(worst, limitedSeconds);
    const auto said = [](RegexMatch::Status status) {
        return status == RegexMatch::Status::limitReached ? "stopped at the limit" : "answered";
    };
    std::printf("\nbreath pattern, hostile, limit %u       %10.2f us  (%s)\n", StatBlockText::matchLimit,
                limitedSeconds * 1e6, said(limitedStatus));
    std::printf("breath pattern, hostile, PCRE2's own limit %10.2f us  (%s)\n", unlimitedSeconds * 1e6,
                said(unlimitedStatus));
    std::printf("\nworst single entry %.3f ms: %s\n", worst * 1e3, worst < 1e-3 ? "under 1 ms" : "OVER 1 ms");
    return worst < 1e-3 ? 0 : 1;
}
