#pragma once

#include "sheets/monsters/CrEstimator.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot {

// The challenge-rating estimator's table (content/cr_estimates.json): "estimates", a list of rows
// each with the numbers "cr", "hp", "ac", "averageAbiltyScores" and "numAbilities". A row that
// lacks a number, does not rise in rating above the row before it, or whose averages fall below
// that row's is reported and left out.
struct CrEstimatesContent {
    std::vector<CrEstimator::CRAverages> estimates;
    // What was reported, in order.
    std::vector<std::string> problems;

    static CrEstimatesContent Read(std::string_view text);
    // A file that cannot be read is reported and gives an empty table.
    static CrEstimatesContent Load(const std::filesystem::path& path);
};

} // namespace talemoot
