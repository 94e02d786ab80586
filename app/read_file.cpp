/*
 * Turns the outcome of a size-limited read into the file's text or a one-line reason; error is
 * written only on failure, so after a success it still holds whatever the caller had there.
 */
#include "app/read_file.hpp"

#include "platform/files/bounded_file.hpp"

namespace app {

std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    engine::BoundedRead read = engine::ReadBoundedFile(path, kInputFileLimit);
    switch (read.status) {
        case engine::BoundedRead::Status::Read: return std::move(read.text);
        case engine::BoundedRead::Status::Missing: error = "cannot read " + path + ": no such file"; break;
        case engine::BoundedRead::Status::Refused:
        case engine::BoundedRead::Status::Unreadable: error = "cannot read " + path + ": " + read.reason; break;
    }
    return std::nullopt;
}

}  // namespace app
