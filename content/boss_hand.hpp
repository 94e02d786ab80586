// On the first boss level, a hand taps the boss while the boss instruction shows: the tutorial's pointing hand, its
// tip kept on the boss's body as the boss walks.
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class GameObject;
}

namespace content {

// The level that shows the hand: the first whose wave ends with a boss.
int FirstBossLevel();

// Sits on an element that stays active and is added before the hand's own component, so that it sets the hand's
// target before the hand places itself in the same frame.
class BossHand : public engine::Component {
public:
    engine::Ref<engine::GameObject> hand;  ///< a TutorialHand with a group, faded out but while the instruction shows

    void Start() override;
    void LateUpdate() override;

private:
    bool instructionShown_ = false;
};

// The object that guides the hand, then the hand under canvas.
void BuildBossHand(engine::GameObject& canvas);

}  // namespace content
