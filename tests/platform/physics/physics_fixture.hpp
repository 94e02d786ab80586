// A world with colliders in it, stepped frame by frame, and a component that writes down the trigger
// callbacks it hears.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics.hpp"

namespace engine {

using CallLog = std::vector<std::string>;

// Writes "<own object>.<Enter|Stay|Exit>(<other object>)", then runs the action set for that moment.
class TriggerProbe : public Component {
public:
    using Action = std::function<void(TriggerProbe&, Collider&)>;
    explicit TriggerProbe(CallLog& log) : log_(&log) {}

    Action onEnter, onStay, onExit;
    std::vector<Collider*> heard;  ///< every other collider, in order

    void OnTriggerEnter(Collider& other) override { Note("Enter", other, onEnter); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other, onStay); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other, onExit); }

private:
    void Note(const char* moment, Collider& other, const Action& action) {
        log_->push_back(gameObject().name + "." + moment + "(" + other.gameObject().name + ")");
        heard.push_back(&other);
        if (action) action(*this, other);
    }
    CallLog* log_;
};

class PhysicsTest : public testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    GameObject& Ball(std::string name, glm::vec3 position, float radius, bool trigger = false) {
        GameObject& object = world.CreateObject(std::move(name));
        object.transform().SetPosition(position);
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.isTrigger = trigger;
        sphere.isStatic = trigger && staticTriggers;
        return object;
    }
    // A ball that writes into the log.
    TriggerProbe& Probed(std::string name, glm::vec3 position, float radius, bool trigger = false) {
        return Ball(std::move(name), position, radius, trigger).AddComponent<TriggerProbe>(calls);
    }
    GameObject& Block(std::string name, glm::vec3 position, glm::vec3 size, int layer = kDefaultLayer) {
        GameObject& object = world.CreateObject(std::move(name));
        object.layer = layer;
        object.transform().SetPosition(position);
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }
    CallLog Take() {
        CallLog taken;
        taken.swap(calls);
        return taken;
    }
    CallLog StepAndTake() {
        world.Frame(kFrame);
        return Take();
    }
    Physics& physics() { return world.Get<Physics>(); }

    bool staticTriggers = false;  ///< the balls that are triggers are static colliders
    CallLog calls;  // outlives the world, whose components write into it
    World world;
};

}  // namespace engine
