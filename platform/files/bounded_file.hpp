// Reading a whole file that the player or a script hands us, without trusting what it is: only a regular file
// is read, and only up to a size limit, so that a device, a FIFO or a huge file cannot hang or flood the program.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct BoundedRead {
    enum class Status { Read, Missing, Refused, Unreadable };

    Status status = Status::Missing;
    std::string text;    ///< the bytes, when Read
    std::string reason;  ///< when Refused or Unreadable: "is a FIFO, not a regular file", "cannot open it: ..."
};

// Missing when nothing is there (or a folder on the way is missing); Refused when what is there is no file to
// read: not a regular file (after following links), a loop of links, or larger than maxBytes; Unreadable when it
// is there but cannot be opened or read (no permission, an I/O error). Never blocks on a FIFO.
BoundedRead ReadBoundedFile(const std::filesystem::path& path, std::size_t maxBytes);

// "64 KB", "4 MB", "100 bytes": how messages state a limit.
std::string SizeText(std::size_t bytes);

}  // namespace engine
