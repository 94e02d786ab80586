/*
 * Fetches the text of a numbered layout, from the data built into the program or from a folder the
 * caller names, and hands it to the parser. A failed read ends the load with the reader's message,
 * so ParseLayout sees only text that was really read. When a folder is given it is the sole
 * source: a file missing there is a fault, even if a built-in copy exists.
 */
#include "content/layouts/embedded_resources.hpp"
#include "content/layouts/layout.hpp"
#include "platform/files/bounded_file.hpp"

namespace content {
namespace {

// A layout is a few kilobytes of JSON.
constexpr std::size_t kLayoutFileLimit = std::size_t{1} << 20;

}  // namespace

std::optional<std::string> ReadLayoutFile(int number, const std::optional<std::filesystem::path>& resourceDirectory,
                                          LayoutError& error) {
    const std::string file = LayoutFileName(number);
    // Clears whatever an earlier load left in error. The line stays 0, so a failed read is
    // reported without a line number.
    error = {file, {}, {}};
    if (!resourceDirectory) {
        if (const auto text = EmbeddedResource(file)) return std::string(*text);
        error.reason = "not built into the program";
        return std::nullopt;
    }
    const std::filesystem::path path = *resourceDirectory / file;
    engine::BoundedRead read = engine::ReadBoundedFile(path, kLayoutFileLimit);
    switch (read.status) {
        case engine::BoundedRead::Status::Read: return std::move(read.text);
        case engine::BoundedRead::Status::Missing: error.reason = "cannot be read from " + path.string() + ": no such file"; break;
        case engine::BoundedRead::Status::Refused:
        case engine::BoundedRead::Status::Unreadable:
            error.reason = "cannot be read from " + path.string() + ": " + read.reason;
            break;
    }
    return std::nullopt;
}

// Success shows in the returned optional, not in error, whose file is filled in either way.
std::optional<Layout> LoadLayout(int number, const std::optional<std::filesystem::path>& resourceDirectory,
                                 LayoutError& error) {
    const std::optional<std::string> text = ReadLayoutFile(number, resourceDirectory, error);
    if (!text) return std::nullopt;
    return ParseLayout(*text, number, error);
}

}  // namespace content
