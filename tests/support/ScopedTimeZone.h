#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace talemoot::testing {

// Sets TZ for its lifetime and puts the previous value (or its absence) back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            previous = old;
        }
        Set(zone);
    }
    ~ScopedTimeZone() { Set(previous ? previous->c_str() : nullptr); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    static void Set(const char* zone) {
        if (zone != nullptr) {
            setenv("TZ", zone, 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    std::optional<std::string> previous;
};

} // namespace talemoot::testing
