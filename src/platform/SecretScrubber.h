#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace talemoot::platform {

// Keeps passwords, the sign-in token and push tokens out of every text that is
// logged or reported: it knows the secret values and hides each occurrence.
// Safe from any thread.
class SecretScrubber {
public:
    static constexpr std::string_view mark = "[hidden]";

    // Hides the value as it stands and in its escaped URL form; an empty value is ignored.
    void Add(std::string_view secret);

    // The text with every stretch covered by a secret replaced by one mark.
    std::string Scrub(std::string_view text) const;
    // The same, after cutting each occurrence of url down to its part before the query.
    std::string Scrub(std::string_view text, std::string_view url) const;
    // The scrubbed text of no more than the first `limit` bytes of the text, cut before a
    // character that would cross the limit; a secret that begins among them and runs past
    // the cut is hidden too. Only the secrets' length past the cut is searched.
    std::string ScrubHead(std::string_view text, std::size_t limit) const;

private:
    void AddOne(std::string secret);

    mutable std::mutex mutex;
    std::vector<std::string> secrets;
};

} // namespace talemoot::platform
