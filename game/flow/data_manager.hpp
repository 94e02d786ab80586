// Owns the four stored settings: reads them once at creation and writes every change through at once.
#pragma once

#include <span>

#include "game/services/player_settings.hpp"
#include "platform/core/object.hpp"
#include "platform/store/settings_map.hpp"

class DataManager : public PlayerSettings {
public:
    static constexpr const char* LEVEL_DATA = "level";
    static constexpr const char* MONEY_DATA = "money";
    static constexpr const char* SOUND_DATA = "sound";
    static constexpr const char* VIBRATION_DATA = "vibration";
    // The highest level the game counts to: a won level there stays there.
    static constexpr int kMaxLevel = 1000000;

    // What the player is told, once, about the stored progress.
    enum class Notice { None, NotSaved, NotRead, SavedElsewhere };

    int level = 1;  ///< the level to play next, from 1
    int money = 0;  ///< the banked money
    bool sound = true;
    bool vibration = true;
    // Set when there is something to tell (at the start, or at the first save that fails); the save notice tells
    // it and clears it.
    Notice noticeToTell = Notice::None;
    bool saveFailed = false;  ///< a save since the game started did not reach the store

    static engine::Ref<DataManager> instance;

    // Stored values outside these are none the game can reach, so a store that holds one is damaged.
    static std::span<const engine::KeyRange> StoredRanges();

    void Awake() override;

    // Level and money are the progress being played. What is stored is the better of the two: a level raised to no
    // more than the stored one (a chosen level played below it) leaves the stored level and its banked money as
    // they are.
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
    bool storesProgress = true;  ///< the progress played is above what was stored, so the money goes with it
    bool told = false;

    void GetDatas();
    void Tell(Notice notice);
    // Saves the store now, or at the end of the open batch.
    static void Save();
};
