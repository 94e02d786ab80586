/*
 * Splits the query at each '&' and each pair at its first '=', filling one result with the options
 * and the refusal sentences. Text is compared as it stands, with case kept and no
 * percent-decoding.
 */
#include "app/web/address_switches.hpp"

#include <charconv>

namespace app {
namespace {

bool SwitchOn(std::string_view value) { return value == "1" || value == "true"; }

// A value as a message shows it: cut where it gets long.
std::string Shown(std::string_view value) {
    constexpr std::size_t kShown = 24;
    return value.size() <= kShown ? std::string(value) : std::string(value.substr(0, kShown)) + "...";
}

}  // namespace

AddressSwitches ReadAddressSwitches(std::string_view query) {
    AddressSwitches read;
    // Dropped before the size check, so the limit counts only what follows the '?'.
    if (query.starts_with('?')) query.remove_prefix(1);
    if (query.size() > kMaxAddressQuery) {
        read.refused.push_back("The address is " + std::to_string(query.size()) + " characters after its '?', more than " +
                               std::to_string(kMaxAddressQuery) + ": none of its switches are used.");
        return read;
    }
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        // The last pair has no '&': npos + 1 would wrap to 0 and the loop would never end, so the
        // query is emptied instead.
        query = end == std::string_view::npos ? std::string_view{} : query.substr(end + 1);
        const std::size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        // A bare name such as "killAll" gets an empty value, which turns the switch off.
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1);
        if (name == "level") {
            int level = 0;
            const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), level);
            // from_chars stops at the first character that is no digit, so "4x" parses as 4 and
            // only the check of last refuses it. Empty and overflowing values set error.
            if (error == std::errc{} && last == value.data() + value.size() && level >= 1 && level <= kMaxAddressLevel) {
                read.options.level = level;
            } else {
                // Clears a level taken from an earlier pair: "level=4&level=x" ends at -1.
                read.options.level = -1;
                read.refused.push_back("The address's level \"" + Shown(value) + "\" is not a whole number from 1 to " +
                                       std::to_string(kMaxAddressLevel) + ", and is not used.");
            }
        } else if (name == "stickMan") {
            read.options.stickMan = SwitchOn(value);
        } else if (name == "jumpToQueen") {
            read.options.jumpToQueen = SwitchOn(value);
        } else if (name == "killAll") {
            read.options.killAll = SwitchOn(value);
        }
    }
    return read;
}

}  // namespace app
