#include "platform/backend/web/local_storage_store.hpp"

#include "platform/core/log.hpp"

#include <emscripten.h>

// Byte length of the item's UTF-8 text; -1 when there is no such item, -2 when storage is unavailable.
EM_JS(int, hueward_storage_length, (const char* name), {
    try {
        var text = localStorage.getItem(UTF8ToString(name));
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        return -2;
    }
});

// The size includes the closing NUL, and an item that is missing is copied as empty text.
EM_JS(void, hueward_storage_copy, (const char* name, char* out, int size), {
    stringToUTF8(localStorage.getItem(UTF8ToString(name)) || "", out, size);
});

// 1 when written; 0 when the browser refused (storage disabled or blocked); -1 when the site's storage is full.
EM_JS(int, hueward_storage_set, (const char* name, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        // Browsers name a full store in their own ways.
        var full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED" || e.code === 22 ||
                         e.code === 1014);
        return full ? -1 : 0;
    }
});

// The page says once, on screen, that progress cannot be saved, and why ("full" or "refused"); the game plays on.
EM_JS(void, hueward_storage_refused, (int full), {
    if (Module.onStorageRefused) Module.onStorageRefused(full ? "full" : "refused");
});

// 1 when this tab owns the progress (or the page does not tell), 0 when another tab does, -1 while the page does not
// know yet.
EM_JS(int, hueward_tab_owns_progress, (), {
    return Module.ownsProgress ? Module.ownsProgress() : 1;
});

namespace engine {

LocalStorageStore::LocalStorageStore(std::span<const KeyRange> ranges, std::string name) : itemName(std::move(name)) {
    const int length = hueward_storage_length(itemName.c_str());
    if (length == -2) {
        Log::Warn("settings: the browser's localStorage is not available; settings last only this session");
        hueward_storage_refused(0);
        return;
    }
    if (length < 0) return;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    hueward_storage_copy(itemName.c_str(), text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    std::string reason;
    if (auto parsed = SettingsMap::Parse(text, reason, ranges)) {
        values = saved = std::move(*parsed);
        return;
    }
    Log::Warn("settings: cannot use localStorage item ", itemName, ": ", reason, "; starting from the defaults");
    damagedText = std::move(text);
}

StoreAccess LocalStorageStore::Access() const {
    return hueward_tab_owns_progress() == 0 ? StoreAccess::HeldElsewhere : StoreAccess::ReadWrite;
}

bool LocalStorageStore::Save() {
    // Until the page knows, as well as once another tab owns the progress, nothing is written over that tab's.
    if (const int owned = hueward_tab_owns_progress(); owned != 1) {
        Log::Warn("settings: not saved: ", owned == 0 ? "the game is open in another tab, which saves the progress"
                                                      : "it is not known yet whether the game is open in another tab");
        return false;
    }
    if (damagedText) {
        const std::string aside = itemName + ".damaged";
        if (const int kept = hueward_storage_set(aside.c_str(), damagedText->c_str()); kept != 1) {
            Log::Error("settings: cannot keep the damaged item as localStorage item ", aside, "; ", itemName,
                       " is left as it was");
            hueward_storage_refused(kept < 0);
            return false;
        }
        Log::Info("settings: damaged item kept as localStorage item ", aside);
        damagedText.reset();
    }
    const int stored = hueward_storage_set(itemName.c_str(), values.ToText().c_str());
    if (stored == 1) {
        saved = values;
        return true;
    }
    Log::Error("settings: the browser refused to save localStorage item ", itemName,
               stored < 0 ? " (the site's storage is full)" : " (storage disabled)");
    hueward_storage_refused(stored < 0);
    return false;
}

}  // namespace engine
