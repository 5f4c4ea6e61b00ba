/*
 * Polls the file's size every 50 microseconds, then kills the writer and reaps it.
 */
#include "support/KillMidWrite.h"

#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>

namespace talemoot::testing {

bool KillWhenFileReaches(pid_t writer, const std::filesystem::path& file, std::uintmax_t size) {
    std::error_code sizeError;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::filesystem::file_size(file, sizeError) < size &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // A writer that has already exited waits as a zombie, so the signal changes nothing and
    // waitpid still reports its normal exit.
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    return WIFSIGNALED(status);
}

} // namespace talemoot::testing
