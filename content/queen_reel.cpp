#include "content/queen_reel.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/world.hpp"

namespace content {
namespace {

constexpr float kKnock = 0.09f;   // seconds to the farthest lean
constexpr float kPeak = 24;       // degrees
constexpr float kSlump = 7;       // degrees she keeps
constexpr float kSway = 0.55f;    // seconds a sway takes
constexpr float kDamping = 0.3f;  // seconds in which the sway falls to a third
constexpr float kSettled = 1.8f;  // seconds after the blow she stands still
constexpr float kTwoPi = 6.28318530718f;

}  // namespace

float QueenReel::Lean(float seconds) {
    if (seconds <= 0) return 0;
    if (seconds < kKnock) return kPeak * engine::Evaluate(engine::Ease::OutQuad, seconds / kKnock);
    if (seconds >= kSettled) return kSlump;
    const float since = seconds - kKnock;
    return kSlump + (kPeak - kSlump) * std::exp(-since / kDamping) * std::cos(kTwoPi * since / kSway);
}

void QueenReel::Start() {
    DeadPart2::Start();
    engine::GameObject* queen = engine::FindByName("NewQueen");
    if (!queen) return;
    queen_ = queen;
    const engine::Transform& her = queen->transform();
    rest_ = her.rotation();
    // Her top goes the way the blow went: from where it struck toward her, along the ground.
    glm::vec3 blow = her.position() - transform().position();
    blow.y = 0;
    if (glm::length(blow) > 1e-3f) axis_ = glm::normalize(glm::cross(engine::kUp, blow));
}

void QueenReel::Update() {
    if (!queen_) return;
    age_ += engine::Time::deltaTime();
    queen_->transform().SetRotation(engine::AngleAxis(Lean(age_), axis_) * rest_);
}

}  // namespace content
