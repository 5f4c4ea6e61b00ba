#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talemoot {

struct Log;

// The text of a game's logs file, {"logs":[…]}, kept as the processed logs grow so that
// writing it after one more log serialises that log alone. A log's text is taken as it was
// read from the file where there is one, else made from the log when first needed.
class LogsFileText {
public:
    // The log just added at the end of `logs`, with its JSON text when known (else empty).
    void Added(const std::vector<Log>& logs, std::string_view text);
    // Exactly LogsResponse{logs}.ToJson(), in pieces valid until the next call. `logs` only
    // ever grows at its end between two calls, unless Clear comes between.
    std::array<std::string_view, 3> Pieces(const std::vector<Log>& logs);
    void Clear();

    // Where each log of a logs file's "logs" list stands in the text (offset, length); none
    // when the text is not such a file.
    static std::optional<std::vector<std::pair<std::size_t, std::size_t>>> LogSpans(const std::string& text);

private:
    void Append(std::string_view text);

    std::string body;
    std::size_t logsInBody = 0;
};

} // namespace talemoot
