/*
 * Reads, replaces, patches, lists and deletes files directly inside one folder through POSIX
 * calls. The methods that open, measure or delete a file pass its name through ValidName before
 * joining it to the folder. Both ways of writing share WriteAll, which carries on after partial
 * writes, while Descriptor closes what was opened and Failure turns errno into the message handed
 * back. The object holds nothing but the folder's path, so each call opens the file anew and sees
 * what is on the disk at that moment.
 */
#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <utility>

namespace talemoot::platform {
namespace {

// Reads errno, so it must run straight after the failed call, before another system call can
// overwrite the value.
std::string Failure(std::string_view what, std::string_view name) {
    return std::string(what) + " " + std::string(name) + ": " + std::strerror(errno);
}

// Closes the descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int d)
        : fd(d) {}
    ~Descriptor() { Close(); }
    // A copy would close the same number twice, and by then the number may belong to another open
    // file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd; }
    bool Valid() const { return fd >= 0; }
    // False when closing reports a failure (a delayed write error among them).
    bool Close() { return fd < 0 || ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

// Writes the pieces one after another from the offset on, many in one call.
bool WriteAll(int fd, off_t offset, std::span<const std::string_view> pieces) {
    std::vector<iovec> pending;
    pending.reserve(pieces.size());
    for (const std::string_view piece : pieces) {
        if (!piece.empty()) {
            // iovec has no const form; pwritev only reads from the buffers.
            pending.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
        }
    }
    std::size_t first = 0;
    while (first < pending.size()) {
        // The system refuses a call with more than IOV_MAX buffers, so a longer list goes out in
        // several rounds.
        const int count = static_cast<int>(std::min<std::size_t>(pending.size() - first, IOV_MAX));
        const ssize_t written = ::pwritev(fd, &pending[first], count, offset);
        if (written < 0) {
            if (errno == EINTR) {
                // Interrupted before anything was written: offset and first are unchanged, so the
                // same call is repeated.
                continue;
            }
            return false;
        }
        offset += written;
        // Past the pieces written whole, into the one written in part.
        auto left = static_cast<std::size_t>(written);
        // For example, with pieces of 5 and 7 bytes and 8 written, the first piece is passed over,
        // left drops to 3, and the second piece then starts 3 bytes further on with 4 to go.
        while (first < pending.size() && left >= pending[first].iov_len) {
            left -= pending[first].iov_len;
            ++first;
        }
        if (left > 0) {
            pending[first].iov_base = static_cast<char*>(pending[first].iov_base) + left;
            pending[first].iov_len -= left;
        }
    }
    return true;
}

} // namespace

Files::Files(std::filesystem::path dataFolder)
    : folder(std::move(dataFolder)) {}

bool Files::ValidName(std::string_view name) {
    // A zero byte is refused because the system calls take C strings and would see only the part
    // of the name before it.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

bool Files::Matches(std::string_view name, std::string_view pattern) {
    // Greedy matching with one remembered star, enough for "*" and "?".
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for no characters at all; its place and the place in the name
            // are kept for later retries.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star takes one character more and the rest of the pattern
            // starts over. Matching "a.b.txt" against "*.txt", the star grows from nothing to "a",
            // "a." and "a.b", after which ".txt" fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the pattern may only be stars, which match nothing.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

Files::ReadResult Files::Read(std::string_view name) const {
    ReadResult result;
    if (!ValidName(name)) {
        result.error = "not a file name: " + std::string(name);
        return result;
    }
    Descriptor file(::open((folder / name).c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.Valid()) {
        // A missing file returns with both text and error empty, which is how the caller tells it
        // from a failure.
        if (errno != ENOENT) {
            result.error = Failure("could not open", name);
        }
        return result;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        result.error = Failure("could not read", name);
        return result;
    }
    std::string text;
    // The size is only a hint that saves reallocations; the loop reads until the end of the file,
    // whatever its length has become by then.
    text.reserve(static_cast<std::size_t>(info.st_size) + readPadding);
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = Failure("could not read", name);
            return result;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    // A file that grew after fstat may have used up the spare room, so the padding is restored
    // here.
    if (text.capacity() < text.size() + readPadding) {
        text.reserve(text.size() + readPadding);
    }
    // Moved rather than copied, since a copy need not keep the spare capacity.
    result.text = std::move(text);
    return result;
}

bool Files::Write(std::string_view name, std::string_view text, std::string& error) {
    const std::string_view pieces[] = {text};
    return Write(name, pieces, error);
}

bool Files::Write(std::string_view name, std::span<const std::string_view> pieces, std::string& error) {
    if (!ValidName(name)) {
        error = "not a file name: " + std::string(name);
        return false;
    }
    const std::filesystem::path target = folder / name;
    // Beside the file, so the rename stays within one file system; its name still matches
    // the file's own prefix, so deleting by pattern takes a leftover with it.
    const std::filesystem::path temporary = folder / (std::string(name) + ".tmp");
    // A temporary file left over from an interrupted write is emptied and reused; a new one is
    // readable and writable by its owner only.
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!file.Valid()) {
        error = Failure("could not create", temporary.filename().native());
        return false;
    }
    // The data must be on the disk before the rename, or a crash could leave the final name
    // pointing at incomplete content. The message is built before unlink, which may change errno.
    if (!WriteAll(file.Get(), 0, pieces) || ::fsync(file.Get()) != 0 || !file.Close()) {
        error = Failure("could not write", name);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Failure("could not replace", name);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.Valid() || ::fsync(directory.Get()) != 0) {
        error = Failure("could not sync the folder after replacing", name);
        return false;
    }
    return true;
}

bool Files::WriteAt(std::string_view name, std::uint64_t offset, std::span<const std::string_view> pieces,
                    std::string& error) {
    if (!ValidName(name)) {
        error = "not a file name: " + std::string(name);
        return false;
    }
    // Without O_CREAT a missing file is an error here, unlike in Write.
    Descriptor file(::open((folder / name).c_str(), O_WRONLY | O_CLOEXEC));
    if (!file.Valid()) {
        error = Failure("could not open", name);
        return false;
    }
    // The file's new length: offset 100 with pieces of 20 and 5 bytes gives 125. With no pieces
    // the file is simply cut or extended to the offset.
    std::uint64_t end = offset;
    for (const std::string_view piece : pieces) {
        end += piece.size();
    }
    const auto start = static_cast<off_t>(offset);
    if (!WriteAll(file.Get(), start, pieces) || ::ftruncate(file.Get(), static_cast<off_t>(end)) != 0 ||
        ::fdatasync(file.Get()) != 0 || !file.Close()) {
        error = Failure("could not write", name);
        return false;
    }
    return true;
}

std::optional<std::uint64_t> Files::Size(std::string_view name) const {
    struct stat info {};
    // Folders and other entries that are not regular files count as having no size.
    if (!ValidName(name) || ::stat((folder / name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::vector<std::string> Files::List(std::string_view pattern) const {
    std::vector<std::string> names;
    std::error_code failure;
    // With the error code given, a folder that cannot be opened yields no entries, so the list is
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        std::error_code typeFailure;
        // An entry whose type cannot be determined is skipped like one that is not a regular file.
        if (!entry.is_regular_file(typeFailure)) {
            continue;
        }
        std::string name = entry.path().filename().native();
        if (Matches(name, pattern)) {
            names.push_back(std::move(name));
        }
    }
    // The folder is walked in no particular order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::Delete(std::string_view name, std::string& error) {
    if (!ValidName(name)) {
        error = "not a file name: " + std::string(name);
        return false;
    }
    if (::unlink((folder / name).c_str()) != 0 && errno != ENOENT) {
        error = Failure("could not delete", name);
        return false;
    }
    return true;
}

} // namespace talemoot::platform
