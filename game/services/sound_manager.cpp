/*
 * Gives each row of the sound table its own audio source as the live instance wakes, then plays
 * and mutes through those sources. Muting works by volume alone, so Play still starts a source
 * while all are muted.
 */
#include "game/services/sound_manager.hpp"

#include "game/services/player_settings.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/single_instance.hpp"

using namespace engine;

Ref<SoundManager> SoundManager::instance;

void SoundManager::Awake() {
    if (!ClaimInstance(instance, *this, InstanceLife::Persistent)) return;
    Construct();
}

void SoundManager::Construct() {
    for (Sound& s : sounds) {
        auto& source = gameObject().AddComponent<AudioSource>();
        s.source = source;
        source.clip = s.clip;
        source.SetVolume(s.volume);
        source.pitch = s.pitch;
        source.loop = s.loop;
        source.playOnAwake = s.playOnAwake;
    }
    // Has to follow the loop, which has just set the table's volumes: with sound switched off they
    // drop to 0 here.
    AllSound(!PlayerSettings::Sound());
}

void SoundManager::Play(std::string_view name) {
    for (Sound& s : sounds)
        if (s.name == name) {
            if (s.source) s.source->Play();
            return;
        }
}

void SoundManager::Cue(std::string_view name) {
    if (instance) instance->Play(name);
}

void SoundManager::AllSound(bool mute) {
    for (Sound& s : sounds)
        if (s.source) s.source->SetVolume(mute ? 0.0f : s.volume);
}
