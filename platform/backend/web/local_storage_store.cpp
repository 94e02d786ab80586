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

namespace engine {

LocalStorageStore::LocalStorageStore(std::string name) : itemName(std::move(name)) {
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
    if (auto parsed = SettingsMap::Parse(text, reason)) {
        values = std::move(*parsed);
        return;
    }
    Log::Warn("settings: cannot use localStorage item ", itemName, ": ", reason, "; starting from the defaults");
    damagedText = std::move(text);
}

bool LocalStorageStore::Save() {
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
    const int saved = hueward_storage_set(itemName.c_str(), values.ToText().c_str());
    if (saved == 1) return true;
    Log::Error("settings: the browser refused to save localStorage item ", itemName,
               saved < 0 ? " (the site's storage is full)" : " (storage disabled)");
    hueward_storage_refused(saved < 0);
    return false;
}

}  // namespace engine
