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
    AddOne(EscapeUrlValue(secret));
}

void SecretScrubber::AddOne(std::string secret) {
    if (std::find(secrets.begin(), secrets.end(), secret) == secrets.end()) {
        secrets.push_back(std::move(secret));
    }
}

std::string SecretScrubber::Scrub(std::string_view text) const {
    // Every character inside any occurrence of any secret is covered, so secrets that
    // overlap or contain each other leave nothing of themselves behind.
    std::vector<bool> covered(text.size(), false);
    {
        std::lock_guard lock(mutex);
        for (const auto& secret : secrets) {
            for (auto at = text.find(secret); at != std::string_view::npos; at = text.find(secret, at + 1)) {
                std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(at), secret.size(), true);
            }
        }
    }
    std::string scrubbed;
    scrubbed.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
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
