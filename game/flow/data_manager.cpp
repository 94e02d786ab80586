/*
 * Keeps the fields and the settings store in step: waking fills the fields from the store, and a
 * setter changes both and asks for a save. Save writes at once unless a batch is open, when it
 * leaves a mark that the outermost batch acts on as it closes. The first failed write is flagged
 * for the player.
 */
#include "game/flow/data_manager.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/core/single_instance.hpp"
#include "platform/store/storage.hpp"

using namespace engine;

Ref<DataManager> DataManager::instance;

void DataManager::Awake() {
    if (!ClaimInstance(instance, *this, InstanceLife::Persistent)) return;
    current = this;
    GetDatas();
}

void DataManager::SetLevel(int _level) {
    level = _level;
    Storage::store().SetInt(LEVEL_DATA, level);
    Save();
}

void DataManager::SetMoney(int _money) {
    money = _money;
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

void DataManager::Save() {
    if (batchDepth > 0) {
        batchUnsaved = true;
        return;
    }
    // The store's log line says why; the player hears of it once.
    if (Storage::store().Save() || !instance || instance->saveFailureSeen) return;
    instance->saveFailureSeen = true;
    instance->saveFailureToTell = true;
}

void DataManager::GetDatas() {
    const SettingsStore& store = Storage::store();
    const int storedLevel = store.GetInt(LEVEL_DATA, 1);
    // A damaged store must not ask for a level (and layout) that does not exist.
    if (storedLevel < 1) Log::Warn("stored \"", LEVEL_DATA, "\" is ", storedLevel, "; playing level 1");
    level = std::max(storedLevel, 1);
    money = store.GetInt(MONEY_DATA, 0);
    // A missing value counts as on; a stored value other than 1 counts as off.
    sound = store.GetInt(SOUND_DATA, 1) == 1;
    vibration = store.GetInt(VIBRATION_DATA, 1) == 1;
}
