// The sounds that answer what the level's state shows, bound here as a scene editor would bind SoundManager.Play to
// events. The acts that have a sound of their own (a build, a refused press, a raze, a turret's shot, the boss gun's
// shot and hit, the boss's death, the wave's start) play it where they happen, through SoundManager::Cue.
#pragma once

#include <string_view>

#include "platform/core/component.hpp"

namespace content {

// Plays the named sound of the live SoundManager; without one, nothing.
void PlayCue(std::string_view sound);

// Listens to the level: its end plays "win" or "lose", and each frame it watches the wave. A minion removed while
// the money rose was killed ("hit"); one removed without pay reached the queen ("queen-hurt"). Once the level is
// decided only the end sound speaks.
class SoundCues : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    void Remember();

    int lastTotal_ = 0;
    int lastMoney_ = 0;
};

}  // namespace content
