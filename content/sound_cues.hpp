// Which sound answers which moment of play. The game's components never play sounds themselves: content binds
// them here, as a scene editor would bind SoundManager.Play to events.
#pragma once

#include <string_view>

#include "platform/core/component.hpp"

namespace content {

// Plays the named sound of the live SoundManager; without one, nothing.
void PlayCue(std::string_view sound);

// Listens to the level: its end plays "win" or "lose", and each frame it watches the wave. A minion removed while
// the money rose was killed ("hit"); one removed without pay reached the queen ("queen-hurt"). Once the level is
// decided only the end sound speaks. Turrets, builds, razes and the boss gun get their cues here as they come.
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
