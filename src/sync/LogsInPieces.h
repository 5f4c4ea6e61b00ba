#pragma once

#include "sync/Log.h"

#include <cstddef>
#include <memory>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

// Reading a long batch of logs on several threads. A batch in the form the server sends,
// {"logs":[…]} with nothing between, is cut into pieces at the start of a log, and each piece is
// read as a list, "[" + its logs + "]", by a few threads that take the pieces in turn. When every
// piece parses, the whole text is those lists joined with commas, so it parses too and gives the
// same logs, wherever the cuts fell; the first log that does not read then fails the batch as a
// read in one would. A piece that does not parse, or a text in another form, leaves the batch to
// be read in one, whose reports those are. The threads touch nothing but the text and the pieces.
namespace talemoot::LogsInPieces {

// Short pieces keep each thread's parser small and let the threads end together.
inline constexpr std::size_t bytesPerPiece = std::size_t{256} << 10;

// How many threads read a batch of this many bytes; 0 when it is read in one.
std::size_t ThreadsFor(std::size_t textSize);

enum class Outcome {
    notCut, // to be read in one; batch and problem are untouched
    read,   // every log, each keeping its text inside the given one when they could be found
    failed, // problem says which log did not read
};

// Reads the batch in pieces of about pieceBytes, on `threads` threads, the calling one among them.
Outcome Read(const std::shared_ptr<const std::string>& text, std::size_t threads, std::size_t pieceBytes,
             LogsResponse& batch, std::string& problem);

// Where each element of a batch's "logs" list stands in its text, from the positions of the
// structural characters the parser found in it: the span of every element of the first "logs"
// member's list. Empty when the parser kept no positions.
std::vector<std::string_view> LogTexts(std::string_view text, const simdjson::dom::parser& parser,
                                       std::size_t expected);

} // namespace talemoot::LogsInPieces
