// A line on screen that tells the player, once, that progress could not be saved or read, or is saved by another
// copy of the game (the log says why).
#pragma once

#include "game/flow/data_manager.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class GameObject;
class Text;
}

class SaveNotice : public engine::Component {
public:
    static constexpr const char* kText = "PROGRESS COULD NOT BE SAVED";
    static constexpr const char* kNotReadText = "PROGRESS COULD NOT BE READ";
    static constexpr const char* kElsewhereText = "OPEN ELSEWHERE: NOT SAVED HERE";

    engine::Ref<engine::GameObject> message;  ///< hidden until there is something to tell
    engine::Ref<engine::Text> text;           ///< the message's line
    float showSeconds = 6;

    static const char* TextFor(DataManager::Notice notice);

    void Update() override;

private:
    float shownFor = -1;  ///< seconds the message has been up; below 0 while hidden
};
