// talemoot-test-client --port PORT --folder DIR [--seed N]: one device under the integration
// tests' control, talking to the game server on the loopback port; with a seed its dice roll
// the same on every run. See Driver.h for its commands.
#include "ClientScene.h"
#include "Driver.h"
#include "util/NumberText.h"
#include "util/RandomSource.h"

#include <QtCore/QCoreApplication>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

using namespace talemoot;
using Clock = std::chrono::steady_clock;

constexpr auto frame = std::chrono::microseconds(1'000'000 / 60);

struct Options {
    std::uint16_t port = 0;
    std::string folder;
    std::optional<std::uint32_t> seed;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--port") {
            const auto port = NumberText::ParseInt(argv[i + 1]);
            if (!port || *port <= 0 || *port > 65535) {
                return std::nullopt;
            }
            options.port = static_cast<std::uint16_t>(*port);
        } else if (name == "--folder") {
            options.folder = argv[i + 1];
        } else if (name == "--seed") {
            const auto seed = NumberText::ParseInt(argv[i + 1]);
            if (!seed || *seed < 0) {
                return std::nullopt;
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else {
            return std::nullopt;
        }
    }
    if (options.port == 0 || options.folder.empty()) {
        return std::nullopt;
    }
    return options;
}

// Standard input, read without blocking the frames.
class Commands {
public:
    // Waits at most until the time for a line; false once the input has ended.
    bool Read(Clock::time_point until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd in{STDIN_FILENO, POLLIN, 0};
        if (poll(&in, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0) {
            return true;
        }
        char chunk[4096];
        const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }

    std::optional<std::string> Next() {
        const auto end = buffer.find('\n');
        if (end == std::string::npos) {
            return std::nullopt;
        }
        std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        return line;
    }

private:
    std::string buffer;
};

} // namespace

int main(int argc, char** argv) {
    // The Qt ports want an application object; its event loop never runs on this thread.
    QCoreApplication app(argc, argv);
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << "usage: talemoot-test-client --port PORT --folder DIR [--seed N]" << std::endl;
        return 2;
    }
    // Made before the scene, so that every draw of the device comes from it.
    std::unique_ptr<GeneratorRandomSource> seeded;
    std::unique_ptr<RandomSource::Scope> seededScope;
    if (options->seed) {
        seeded = std::make_unique<GeneratorRandomSource>(*options->seed);
        seededScope = std::make_unique<RandomSource::Scope>(*seeded);
    }
    integration::ClientScene client(options->folder, options->port);
    integration::Driver driver(client);
    Commands commands;
    auto nextFrame = Clock::now();
    while (!driver.Quit()) {
        // Input that ended means the test is gone: so is this device.
        if (!commands.Read(nextFrame)) {
            break;
        }
        if (Clock::now() < nextFrame) {
            continue;
        }
        nextFrame += frame;
        if (nextFrame < Clock::now()) {
            nextFrame = Clock::now() + frame;
        }
        client.Tick();
        driver.Update();
        while (!driver.Busy() && !driver.Quit()) {
            const auto line = commands.Next();
            if (!line) {
                break;
            }
            driver.Take(*line);
        }
    }
    return 0;
}
