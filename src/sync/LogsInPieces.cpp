#include "sync/LogsInPieces.h"

#include "util/RunTogether.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

namespace talemoot::LogsInPieces {

namespace {

// How each character moves the depth; looked up, so that the walks take no branch on it.
constexpr auto depthChange = [] {
    std::array<std::int8_t, 256> change{};
    change['{'] = change['['] = 1;
    change['}'] = change[']'] = -1;
    return change;
}();

// The positions of the structural characters that the parser found in its last text: every
// brace, bracket, colon, comma and the first character of every string and scalar. Empty when
// it kept none.
std::span<const std::uint32_t> Structurals(const simdjson::dom::parser& parser) {
    const auto* found = parser.implementation.get();
    if (found == nullptr) {
        return {};
    }
    return {found->structural_indexes.get(), found->n_structural_indexes};
}

// Adds the span of every object or list directly inside the list that opens at structural
// `list`: from its opening brace to the one that closes it.
void ElementTexts(std::string_view text, std::span<const std::uint32_t> at, std::size_t list,
                  std::vector<std::string_view>& texts) {
    const auto character = [&](std::size_t index) {
        return static_cast<unsigned char>(text[at[index]]);
    };
    int depth = 1;
    for (std::size_t index = list + 1; depth > 0 && index < at.size() && at[index] < text.size(); ++index) {
        const int before = depth;
        depth += depthChange[character(index)];
        if (before == 1 && depth == 2) {
            // Inside an element, only the depth counts until it closes: the bulk of the text.
            const std::size_t begin = at[index];
            while (depth > 1 && ++index < at.size() && at[index] < text.size()) {
                depth += depthChange[character(index)];
            }
            if (depth == 1) {
                texts.emplace_back(text.data() + begin, at[index] + 1 - begin);
            }
        }
    }
}

constexpr std::size_t leastPiecesPerThread = 4;
constexpr std::string_view batchHead = "{\"logs\":[";
constexpr std::string_view batchTail = "]}";

// One piece of the batch: its logs, or the first that failed, and whether it parsed at all.
struct Piece {
    std::string_view body;
    std::vector<Log> logs;
    std::vector<std::string_view> texts;
    bool parsed = false;
    bool failed = false;
    std::string problem;
};

// `list` and `parser` are the reading thread's, kept from piece to piece.
void ReadPiece(Piece& piece, std::string& list, simdjson::dom::parser& parser) {
    list.clear();
    list.reserve(piece.body.size() + 2 + simdjson::SIMDJSON_PADDING);
    list.append(1, '[').append(piece.body).append(1, ']');
    // One level less deep than a read in one, which has the list inside the batch's object.
    simdjson::dom::array logs;
    if ((parser.capacity() < list.size() && parser.allocate(list.size(), simdjson::DEFAULT_MAX_DEPTH - 1)) ||
        parser.parse(list.data(), list.size(), false).get_array().get(logs) || logs.size() == 0) {
        return;
    }
    piece.parsed = true;
    piece.logs.reserve(logs.size());
    for (const simdjson::dom::element element : logs) {
        auto log = Log::ReadJson(element, piece.problem);
        if (!log) {
            piece.failed = true;
            return;
        }
        piece.logs.push_back(std::move(*log));
    }
    ElementTexts(list, Structurals(parser), 0, piece.texts);
    // Back to where each text stands in the batch: the list's "[" stands before the body.
    for (std::string_view& text : piece.texts) {
        text = piece.body.substr(static_cast<std::size_t>(text.data() - list.data()) - 1, text.size());
    }
}

} // namespace

std::size_t ThreadsFor(std::size_t textSize) {
    const std::size_t threads = PartsFor(textSize, bytesPerPiece * leastPiecesPerThread);
    return threads < 2 ? 0 : threads;
}

std::vector<std::string_view> LogTexts(std::string_view text, const simdjson::dom::parser& parser,
                                       std::size_t expected) {
    std::vector<std::string_view> texts;
    texts.reserve(expected);
    constexpr std::string_view logsKey = "\"logs\"";
    const auto at = Structurals(parser);
    const auto character = [&](std::size_t index) {
        return static_cast<unsigned char>(text[at[index]]);
    };
    int depth = 0;
    for (std::size_t index = 0; index < at.size() && at[index] < text.size(); ++index) {
        const unsigned char c = character(index);
        const int before = depth;
        depth += depthChange[c];
        if (before == 1 && c == '"' && index + 2 < at.size() && text.substr(at[index]).starts_with(logsKey) &&
            character(index + 1) == ':' && character(index + 2) == '[') {
            ElementTexts(text, at, index + 2, texts);
            break;
        }
    }
    return texts;
}

Outcome Read(const std::shared_ptr<const std::string>& text, std::size_t threads, std::size_t pieceBytes,
             LogsResponse& batch, std::string& problem) {
    const std::string_view whole = *text;
    if (threads == 0 || whole.size() > simdjson::SIMDJSON_MAXSIZE_BYTES || !whole.starts_with(batchHead) ||
        !whole.ends_with(batchTail)) {
        return Outcome::notCut;
    }
    const std::string_view body =
        whole.substr(batchHead.size(), whole.size() - batchHead.size() - batchTail.size());
    // A log starts where one closes and another opens with the first log's first key.
    const std::size_t keyEnd = body.find("\":");
    if (!body.starts_with("{\"") || keyEnd == std::string_view::npos || keyEnd > 64) {
        return Outcome::notCut;
    }
    const std::string logStart = "},{" + std::string(body.substr(1, keyEnd + 1));
    const std::size_t step = std::max<std::size_t>(pieceBytes, 1);
    std::vector<Piece> pieces;
    pieces.reserve(body.size() / step + 1);
    std::size_t begin = 0;
    for (std::size_t cut = body.find(logStart, step); cut != std::string_view::npos;
         cut = body.find(logStart, cut + step)) {
        pieces.emplace_back().body = body.substr(begin, cut + 1 - begin);
        begin = cut + 2;
    }
    pieces.emplace_back().body = body.substr(begin);
    std::atomic<std::size_t> next{0};
    const std::function<void()> reader = [&] {
        std::string list;
        simdjson::dom::parser parser;
        for (std::size_t at = next++; at < pieces.size(); at = next++) {
            ReadPiece(pieces[at], list, parser);
        }
    };
    RunTogether(std::vector<std::function<void()>>(threads, reader));
    if (!std::ranges::all_of(pieces, &Piece::parsed)) {
        return Outcome::notCut;
    }
    if (const auto failed = std::ranges::find_if(pieces, &Piece::failed); failed != pieces.end()) {
        problem = "logs: " + failed->problem;
        return Outcome::failed;
    }
    const bool textsFound = std::ranges::all_of(
        pieces, [](const Piece& piece) { return piece.texts.size() == piece.logs.size(); });
    std::size_t total = 0;
    for (const Piece& piece : pieces) {
        total += piece.logs.size();
    }
    batch.logs.reserve(total);
    for (Piece& piece : pieces) {
        for (std::size_t index = 0; index < piece.logs.size(); ++index) {
            if (textsFound) {
                piece.logs[index].text = KeptText(text, piece.texts[index]);
            }
            batch.logs.push_back(std::move(piece.logs[index]));
        }
    }
    return Outcome::read;
}

} // namespace talemoot::LogsInPieces
