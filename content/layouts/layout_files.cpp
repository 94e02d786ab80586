#include <fstream>
#include <sstream>

#include "content/layouts/embedded_resources.hpp"
#include "content/layouts/layout.hpp"

namespace content {

std::optional<std::string> ReadLayoutFile(int number, const std::optional<std::filesystem::path>& resourceDirectory,
                                          LayoutError& error) {
    const std::string file = LayoutFileName(number);
    error = {file, {}, {}};
    if (!resourceDirectory) {
        if (const auto text = EmbeddedResource(file)) return std::string(*text);
        error.reason = "not built into the program";
        return std::nullopt;
    }
    const std::filesystem::path path = *resourceDirectory / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error.reason = "cannot be read from " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error.reason = "reading " + path.string() + " failed";
        return std::nullopt;
    }
    return text.str();
}

std::optional<Layout> LoadLayout(int number, const std::optional<std::filesystem::path>& resourceDirectory,
                                 LayoutError& error) {
    const std::optional<std::string> text = ReadLayoutFile(number, resourceDirectory, error);
    if (!text) return std::nullopt;
    return ParseLayout(*text, number, error);
}

}  // namespace content
