// Spell lists are resolved by name at every listing of a caster's abilities: 1,000 stored names
// looked up in the build's catalogue through the spell manager, against a plain hash lookup of
// the same names already in their lookup form, measured in the same run.

#include "MedianTime.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "platform/ContentFolder.h"
#include "platform/CrashReporter.h"
#include "platform/DiagnosticLog.h"
#include "spells/SpellContent.h"
#include "spells/SpellManager.h"
#include "sync/ErrorLogger.h"
#include "util/StringExtensions.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace talemoot;

constexpr int runs = 201;
constexpr std::size_t nameCount = 1000;

// The catalogue's names in turn, as players' lists hold them: as written, in capitals, hyphenated.
std::vector<std::string> StoredNames(const std::vector<Spell>& spells) {
    std::vector<std::string> names;
    for (std::size_t i = 0; names.size() < nameCount; ++i) {
        std::string name = spells[i % spells.size()].name;
        if (i % 3 == 1) {
            for (char& c : name) {
                c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            }
        } else if (i % 3 == 2) {
            for (char& c : name) {
                c = c == ' ' ? '-' : c;
            }
        }
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace

int main() {
    platform::MemoryDiagnosticLog log;
    platform::MemoryCrashReporter crashReporter;
    engine::SystemClock clock;
    engine::Scene scene{clock, log};
    scene.Create<ErrorLogger>(log, crashReporter);
    SpellContent content = SpellContent::Load(platform::ContentFolder() / "spells.json");
    if (content.spells.empty()) {
        std::printf("no spells in the build's catalogue\n");
        return 1;
    }
    std::unordered_map<std::string, std::size_t> plain;
    for (std::size_t i = 0; i < content.spells.size(); ++i) {
        plain.emplace(content.spells[i].LookupName(), i);
    }
    auto& spells = scene.Create<SpellManager>(std::move(content.spells));
    const std::vector<std::string> names = StoredNames(spells.All());
    std::vector<std::string> forms;
    for (const std::string& name : names) {
        forms.push_back(StringExtensions::LookupString(name));
    }

    std::size_t found = 0;
    const double baseline = bench::MedianMicros(runs, [&] {
        found = 0;
        for (const std::string& form : forms) {
            found += plain.count(form);
        }
    });
    std::size_t resolved = 0;
    const double micros = bench::MedianMicros(runs, [&] { resolved = spells.Get(names).size(); });
    std::printf("SpellManager.Get of %zu names (%zu found) %9.1f us  ratio %6.2f  (baseline: hash lookup of "
                "their forms, %zu found, %.1f us)\n",
                names.size(), resolved, micros, micros / baseline, found, baseline);
    return resolved == names.size() && found == names.size() ? 0 : 1;
}
