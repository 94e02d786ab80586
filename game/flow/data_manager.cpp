#include "game/flow/data_manager.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/device/platform_kind.hpp"
#include "platform/store/storage.hpp"

using namespace engine;

Ref<DataManager> DataManager::instance;

namespace {

constexpr KeyRange kStoredRanges[] = {
    {DataManager::LEVEL_DATA, 1, DataManager::kMaxLevel},
    {DataManager::MONEY_DATA, 0, std::numeric_limits<int>::max()},
};

DataManager::Notice NoticeFor(StoreAccess access) {
    switch (access) {
        case StoreAccess::HeldElsewhere: return DataManager::Notice::SavedElsewhere;
        case StoreAccess::Unreadable: return DataManager::Notice::NotRead;
        case StoreAccess::ReadWrite: break;
    }
    return DataManager::Notice::NotSaved;
}

}  // namespace

std::span<const KeyRange> DataManager::StoredRanges() { return kStoredRanges; }

void DataManager::Awake() {
    if (!ClaimInstance(instance, *this, InstanceLife::Persistent)) return;
    current = this;
    GetDatas();
}

void DataManager::SetLevel(int _level) {
    level = _level;
    SettingsStore& store = Storage::store();
    storesProgress = level > store.GetInt(LEVEL_DATA, 1);
    if (!storesProgress) return;
    store.SetInt(LEVEL_DATA, level);
    Save();
}

void DataManager::SetMoney(int _money) {
    money = _money;
    if (!storesProgress) return;
    Storage::store().SetInt(MONEY_DATA, money);
    Save();
}

void DataManager::SetSound(bool isOn) {
    Storage::store().SetInt(SOUND_DATA, isOn ? 1 : 0);
    Save();
    sound = isOn;
}

void DataManager::SetVibration(bool isOn) {
    Storage::store().SetInt(VIBRATION_DATA, isOn ? 1 : 0);
    Save();
    vibration = isOn;
}

DataManager::SaveBatch::SaveBatch() { ++batchDepth; }

DataManager::SaveBatch::~SaveBatch() {
    // With two batches nested, the inner end takes the depth from 2 to 1 and writes nothing.
    // Clearing the mark keeps a later batch without changes from writing.
    if (--batchDepth > 0 || !std::exchange(batchUnsaved, false)) return;
    Save();
}

void DataManager::Tell(Notice notice) {
    if (std::exchange(told, true)) return;
    // In a browser the page itself says, as it finds out, that the game is open in another tab.
    if (notice == Notice::SavedElsewhere && CurrentPlatform() == PlatformKind::Web) return;
    noticeToTell = notice;
}

void DataManager::Save() {
    if (batchDepth > 0) {
        batchUnsaved = true;
        return;
    }
    // The store's log line says why; the player hears of it once.
    SettingsStore& store = Storage::store();
    if (store.Save() || !instance) return;
    instance->saveFailed = true;
    instance->Tell(NoticeFor(store.Access()));
}

void DataManager::GetDatas() {
    const SettingsStore& store = Storage::store();
    const int storedLevel = store.GetInt(LEVEL_DATA, 1);
    // A damaged store must not ask for a level (and layout) that does not exist.
    if (storedLevel < 1) Log::Warn("stored \"", LEVEL_DATA, "\" is ", storedLevel, "; playing level 1");
    level = std::max(storedLevel, 1);
    money = store.GetInt(MONEY_DATA, 0);
    sound = store.GetInt(SOUND_DATA, 1) == 1;
    vibration = store.GetInt(VIBRATION_DATA, 1) == 1;
    // A store that saves nothing is told at once, before any progress is made on it.
    if (store.Access() != StoreAccess::ReadWrite) Tell(NoticeFor(store.Access()));
}
