/*
 * Reads a regular file whole into memory, up to a size limit the caller gives. The path is opened
 * once and the type and size checks are made on that open descriptor, so they describe the same
 * file the bytes come from, even if the path is replaced meanwhile.
 */
#include "platform/files/bounded_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

BoundedRead Refused(std::string reason) { return {BoundedRead::Status::Refused, {}, std::move(reason)}; }
BoundedRead Unreadable(std::string reason) { return {BoundedRead::Status::Unreadable, {}, std::move(reason)}; }

}  // namespace

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKilo = 1024;
    // A larger unit is used only when it divides evenly: 2048 gives "2 KB", but 1536 gives "1536
    // bytes".
    if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0) return std::to_string(bytes / (kKilo * kKilo)) + " MB";
    if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
    return std::to_string(bytes) + " bytes";
}

BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a folder, so it counts as absent too, with no
        // reason text.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        if (errno == ELOOP) return Refused("is a loop of links");
        if (errno == ENXIO) return Refused("is a socket, not a regular file");
        return Unreadable(std::string("cannot open it: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first because close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return Unreadable(std::string("cannot read it: ") + std::strerror(code));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(std::string("is ") + KindOf(info.st_mode) + ", not a regular file");
    }
    const std::string tooLarge = "is larger than " + SizeText(maxBytes);
    // A file of exactly maxBytes passes.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return Refused(tooLarge);
    }
    BoundedRead read{BoundedRead::Status::Read, {}, {}};
    read.text.reserve(static_cast<std::size_t>(info.st_size));
    // Reading on past the limit tells a file that grew since fstat.
    char buffer[16384];
    // At exactly maxBytes the loop reads once more: with a limit of 10, a 10-byte file then gives
    // 0 and ends, while an eleventh byte breaks the limit. The text overshoots by at most one
    // buffer.
    while (read.text.size() <= maxBytes) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal arrived before any data, so retrying loses nothing.
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return Unreadable(std::string("cannot read it: ") + std::strerror(code));
        }
        read.text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (read.text.size() > maxBytes) return Refused(tooLarge);
    return read;
}

}  // namespace engine
