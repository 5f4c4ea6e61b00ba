/*
 * Turns the JSON text of the rating table into rows that CrEstimator can walk in order. Load reads
 * the file and passes its text to Read, which hands each list element to a Reader; that one
 * appends the row or reports why not. A bad row costs only itself, while a missing list yields an
 * empty table.
 */
#include "sheets/monsters/CrEstimatesContent.h"

#include "sync/ErrorLogger.h"
#include "util/NumberText.h"

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace talemoot {
namespace {

using Row = CrEstimator::CRAverages;

// Drives both the reading and the comparison of rows, so a column added to the table needs an
// entry here to be filled and checked.
constexpr std::array<std::pair<const char*, float Row::*>, 5> fields{{
    {"cr", &Row::cr},
    {"hp", &Row::hp},
    {"ac", &Row::ac},
    {"averageAbiltyScores", &Row::averageAbiltyScores},
    {"numAbilities", &Row::numAbilities},
}};

class Reader {
public:
    explicit Reader(CrEstimatesContent& into)
        : content(into) {}

    void Report(std::string problem) {
        problem = "cr_estimates.json: " + problem;
        ErrorLogger::Log(problem);
        content.problems.push_back(std::move(problem));
    }

    void ReadRow(const nlohmann::json& entry, std::size_t index) {
        const std::string where = "row " + std::to_string(index + 1);
        if (!entry.is_object()) {
            Report(where + " is not an object");
            return;
        }
        Row row;
        for (const auto& [key, column] : fields) {
            const auto value = entry.find(key);
            if (value == entry.end() || !value->is_number() || !std::isfinite(value->get<double>()) ||
                value->get<double>() < 0) {
                Report(where + ": \"" + key + "\" is not a number of 0 or more");
                return;
            }
            row.*column = value->get<float>();
        }
        // Compares with the last row accepted, not the last one read: after ratings 2, 1, 3 the 1
        // is refused and the 3 is measured against the 2.
        if (!content.estimates.empty() && !Follows(content.estimates.back(), row, where)) {
            return;
        }
        content.estimates.push_back(row);
    }

private:
    // Ratings rise from row to row and no average falls.
    bool Follows(const Row& before, const Row& row, const std::string& where) {
        // An equal rating is refused too, whereas the averages below may stay level.
        if (row.cr <= before.cr) {
            Report(where + ": \"cr\" " + NumberText::Format(row.cr) + " does not rise above " +
                   NumberText::Format(before.cr));
            return false;
        }
        for (const auto& [key, column] : fields) {
            if (row.*column < before.*column) {
                Report(where + ": \"" + key + "\" falls below the row before");
                return false;
            }
        }
        return true;
    }

    CrEstimatesContent& content;
};

} // namespace

CrEstimatesContent CrEstimatesContent::Read(std::string_view text) {
    CrEstimatesContent content;
    Reader reader(content);
    // With exceptions turned off, malformed text gives a discarded value that the test below
    // catches.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const auto rows = root.is_object() ? root.find("estimates") : root.end();
    if (root.is_discarded() || !root.is_object() || rows == root.end() || !rows->is_array()) {
        reader.Report("no \"estimates\" list");
        return content;
    }
    std::size_t index = 0;
    for (const nlohmann::json& entry : *rows) {
        // The index also moves past refused rows, so a reported row number is the place in the
        // file's list, counted from 1.
        reader.ReadRow(entry, index++);
    }
    return content;
}

CrEstimatesContent CrEstimatesContent::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        CrEstimatesContent content;
        content.problems.push_back("cr_estimates.json: cannot read " + path.string());
        ErrorLogger::Log(content.problems.back());
        return content;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Read(text.str());
}

} // namespace talemoot
