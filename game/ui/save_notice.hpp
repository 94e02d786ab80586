// A line on screen that tells the player, once, that progress could not be saved (the log says why).
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class GameObject;
}

class SaveNotice : public engine::Component {
public:
    static constexpr const char* kText = "PROGRESS COULD NOT BE SAVED";

    engine::Ref<engine::GameObject> message;  ///< hidden until a save fails
    float showSeconds = 6;

    void Update() override;

private:
    float shownFor = -1;  ///< seconds the message has been up; below 0 while hidden
};
