/*
 * Collects secret values and blanks them out of texts under one mutex. Each way of scrubbing ends
 * in ScrubHead, which first marks the covered bytes for all secrets and only then builds the
 * output.
 */
#include "platform/SecretScrubber.h"

#include "platform/Url.h"

#include <algorithm>
#include <cstddef>

namespace talemoot::platform {

void SecretScrubber::Add(std::string_view secret) {
    if (secret.empty()) {
        return;
    }
    std::lock_guard lock(mutex);
    AddOne(std::string(secret));
    // The escaped form is needed because a secret placed in an address may appear there
    // percent-encoded.
    AddOne(EscapeUrlValue(secret));
}

// Expects the caller to hold the mutex. A secret without characters to escape has two equal forms
// and is stored once.
void SecretScrubber::AddOne(std::string secret) {
    if (std::find(secrets.begin(), secrets.end(), secret) == secrets.end()) {
        secrets.push_back(std::move(secret));
    }
}

std::string SecretScrubber::Scrub(std::string_view text) const {
    return ScrubHead(text, text.size());
}

std::string SecretScrubber::ScrubHead(std::string_view text, std::size_t limit) const {
    // With a limit of 3, "ab" followed by a three-byte character is cut to 2 bytes.
    std::size_t head = std::min(limit, text.size());
    // Not inside a character's UTF-8 bytes.
    while (head < text.size() && head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80) {
        --head;
    }
    // Every character inside any occurrence of any secret is covered, so secrets that
    // overlap or contain each other leave nothing of themselves behind.
    std::vector<bool> covered(head, false);
    {
        std::lock_guard lock(mutex);
        for (const auto& secret : secrets) {
            // The occurrences that begin in the head.
            const std::string_view searched = text.substr(0, head + secret.size() - 1);
            // The search moves on by one byte, not by the secret's length, to find overlapping
            // occurrences: "aa" in "aaa" is found at 0 and 1, covering all three bytes.
            for (auto at = searched.find(secret); at != std::string_view::npos && at < head;
                 at = searched.find(secret, at + 1)) {
                std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(at),
                            std::min(secret.size(), head - at), true);
            }
        }
    }
    std::string scrubbed;
    scrubbed.reserve(head);
    for (std::size_t i = 0; i < head; ++i) {
        if (!covered[i]) {
            scrubbed += text[i];
        } else if (i == 0 || !covered[i - 1]) {
            scrubbed += mark;
        }
    }
    return scrubbed;
}

std::string SecretScrubber::Scrub(std::string_view text, std::string_view url) const {
    const std::string_view shortUrl = UrlWithoutQuery(url);
    // Without a query or fragment there is nothing to cut, and an empty address would be found at
    // every position.
    if (url.empty() || shortUrl.size() == url.size()) {
        return Scrub(text);
    }
    std::string shortened;
    std::size_t from = 0;
    for (auto at = text.find(url); at != std::string_view::npos; at = text.find(url, from)) {
        shortened.append(text.substr(from, at - from)).append(shortUrl);
        from = at + url.size();
    }
    shortened.append(text.substr(from));
    return Scrub(shortened);
}

} // namespace talemoot::platform
