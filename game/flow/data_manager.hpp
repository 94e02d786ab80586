// Owns the four stored settings: reads them once at creation and writes every change through at once.
#pragma once

#include "game/services/player_settings.hpp"
#include "platform/core/object.hpp"

class DataManager : public PlayerSettings {
public:
    static constexpr const char* LEVEL_DATA = "level";
    static constexpr const char* MONEY_DATA = "money";
    static constexpr const char* SOUND_DATA = "sound";
    static constexpr const char* VIBRATION_DATA = "vibration";

    int level = 1;  ///< the level to play next, from 1
    int money = 0;  ///< the banked money
    bool sound = true;
    bool vibration = true;

    static engine::Ref<DataManager> instance;

    void Awake() override;

    void SetLevel(int _level);
    void SetMoney(int _money);
    void SetSound(bool isOn);
    void SetVibration(bool isOn);

    bool SoundOn() const override { return sound; }
    bool VibrationOn() const override { return vibration; }

private:
    void GetDatas();
};
