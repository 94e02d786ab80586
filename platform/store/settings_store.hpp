// The persistent key -> integer store behind the game's stored progress.
#pragma once

#include <string_view>

namespace engine {

// Whether a store saves. One that does not keeps what it read, and every save leaves the stored copy untouched.
enum class StoreAccess {
    ReadWrite,
    HeldElsewhere,  ///< another copy of the game has the same store open and saves to it
    Unreadable,     ///< the stored file is there but could not be read; it is neither set aside nor overwritten
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    // Keys are names of letters, digits and '_'; any other key is logged and ignored.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // Makes every value set so far survive the program; false (and a log line) when that failed or the store does
    // not save.
    virtual bool Save() = 0;
    // The value a key has in the stored copy: as read at the start, or as the last save that landed left it.
    virtual int SavedInt(std::string_view key, int defaultValue) const = 0;
    virtual StoreAccess Access() const { return StoreAccess::ReadWrite; }
};

}  // namespace engine
