// The persistent key -> integer store behind the game's stored progress.
#pragma once

#include <string_view>

namespace engine {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    // Keys are names of letters, digits and '_'; any other key is logged and ignored.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Makes every value set so far survive the program; false (and a log line) when that failed.
    virtual bool Save() = 0;
};

}  // namespace engine
