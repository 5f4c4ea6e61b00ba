#include "FuzzInput.h"
#include "util/Base64.h"

#include <algorithm>
#include <span>

// Map data as a record's "data" value carries it: the input as text to decode, and as bytes
// that must come back from their encoding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talemoot;
    const std::string_view text = fuzz::Text(data, size);
    if (const auto bytes = Base64::Decode(text)) {
        fuzz::Check(bytes->size() <= text.size() / 4 * 3, "no more bytes than the text holds");
        fuzz::Check(Base64::Decode(Base64::Encode(*bytes)) == bytes,
                    "decoded bytes read back from their encoding");
    }
    const std::span<const std::uint8_t> input(data, size);
    const auto decoded = Base64::Decode(Base64::Encode(input));
    fuzz::Check(decoded && std::ranges::equal(*decoded, input), "bytes read back from their encoding");
    return 0;
}
