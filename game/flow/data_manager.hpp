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
    // Set at the first save that fails; the save notice tells the player once and clears it.
    bool saveFailureToTell = false;
    bool saveFailureSeen = false;  ///< a save has failed since the game started

    static engine::Ref<DataManager> instance;

    void Awake() override;

    void SetLevel(int _level);
    void SetMoney(int _money);
    void SetSound(bool isOn);
    void SetVibration(bool isOn);

    bool SoundOn() const override { return sound; }
    bool VibrationOn() const override { return vibration; }

    // While one lives, the setters change the fields and the store's values at once but leave the save to its
    // end: what belongs together (a won level's raised level and banked money) reaches the disk in one write.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

private:
    static inline int batchDepth = 0;
    static inline bool batchUnsaved = false;

    void GetDatas();
    // Saves the store now, or at the end of the open batch.
    static void Save();
};
