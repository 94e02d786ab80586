// A development aid for the boss gun: mounts a gun on any point and hands it any target, to try the gun without a
// boss level. Nothing in the game calls it; a developer runs TestIt by hand (from a test or a debug hook).
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"

class Test : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;    ///< what the test gun turns to and shoots
    engine::Ref<engine::GameObject> gunPoint;  ///< where the test gun is mounted

    // Clones "Gun" under gunPoint, at the template's own placement, and starts it on target.
    void TestIt();
};
