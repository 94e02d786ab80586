/*
 * Walks the query one '&'-separated pair at a time and stores the recognised switches in a fresh
 * ContentOptions. A switch given twice takes its last value, and text is compared as it stands,
 * without percent-decoding.
 */
#include "app/web/address_switches.hpp"

#include <charconv>

namespace app {
namespace {

bool SwitchOn(std::string_view value) { return value == "1" || value == "true"; }

}  // namespace

content::ContentOptions ReadAddressSwitches(std::string_view query) {
    content::ContentOptions options;
    if (query.starts_with('?')) query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
        if (name == "level") {
            int level = 0;
            const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), level);
            // The number must use up the whole value: "4x" parses as 4 but stops before the x, so
            // it is ignored, as are an empty value, "0" and a number too big for int.
            if (error == std::errc{} && last == value.data() + value.size() && level >= 1) options.level = level;
        } else if (name == "stickMan") {
            options.stickMan = SwitchOn(value);
        } else if (name == "jumpToQueen") {
            options.jumpToQueen = SwitchOn(value);
        } else if (name == "killAll") {
            options.killAll = SwitchOn(value);
        }
    }
    return options;
}

}  // namespace app
