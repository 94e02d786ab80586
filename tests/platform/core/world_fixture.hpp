// A fresh world stepped by the headless backend, and a component that writes down every callback it gets.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.hpp"
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

namespace engine {

using CallLog = std::vector<std::string>;

// Writes "<object name>.<Moment>" into a shared log for each callback, then runs the action set for that moment.
class Probe : public Component {
public:
    using Action = std::function<void(Probe&)>;
    explicit Probe(CallLog& log) : log_(&log) {}

    Action onAwake, onStart, onUpdate, onLateUpdate, onDestroy;
    int value = 0;  ///< a field that builders set after AddComponent

    void Awake() override { Note("Awake", onAwake); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* moment, const Action& action) {
        log_->push_back(gameObject().name + "." + moment);
        if (action) action(*this);
    }
    CallLog* log_;
};

class WorldTest : public testing::Test {
protected:
    // Quarter seconds keep game time exact in binary.
    static constexpr float kFrame = 0.25f;

    GameObject& Make(std::string name, Transform* parent = nullptr) {
        return world.CreateObject(std::move(name), parent);
    }
    Probe& MakeProbe(std::string name, Transform* parent = nullptr) {
        return Make(std::move(name), parent).AddComponent<Probe>(calls);
    }
    // The calls logged since the last Take.
    CallLog Take() {
        CallLog taken;
        taken.swap(calls);
        return taken;
    }
    CallLog StepAndTake() {
        backend.Step();
        return Take();
    }

    CallLog calls;  // outlives the world, whose components write into it
    World world;
    HeadlessBackend backend{world, kFrame};
};

}  // namespace engine
