#include "game/flow/data_manager.hpp"

#include <algorithm>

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
    Storage::store().Save();
}

void DataManager::SetMoney(int _money) {
    money = _money;
    Storage::store().SetInt(MONEY_DATA, money);
    Storage::store().Save();
}

void DataManager::SetSound(bool isOn) {
    Storage::store().SetInt(SOUND_DATA, isOn ? 1 : 0);
    Storage::store().Save();
    sound = isOn;
}

void DataManager::SetVibration(bool isOn) {
    Storage::store().SetInt(VIBRATION_DATA, isOn ? 1 : 0);
    Storage::store().Save();
    vibration = isOn;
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
}
