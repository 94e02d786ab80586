#include "content/queen_reel.hpp"

#include <algorithm>
#include <cmath>

#include "content/sound_cues.hpp"
#include "platform/core/math.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/tween.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_effect.hpp"

namespace content {
namespace {

constexpr float kKnock = 0.09f;   // seconds to the farthest lean
constexpr float kPeak = 20;       // degrees
constexpr float kSlump = 5;       // degrees she keeps
constexpr float kSway = 0.55f;    // seconds a sway takes
constexpr float kDamping = 0.3f;  // seconds in which the sway falls to a third
constexpr float kSettled = 1.8f;  // seconds after the blow she stands still
// How much of the lean is aside rather than back: the camera looks down on her back, where a lean back barely shows.
constexpr float kAside = 65;  // degrees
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
    PlayCue("queen-hurt");
    engine::GameObject* queen = engine::FindByName("NewQueen");
    auto* burst = GetComponent<engine::ParticleEffect>();
    if (!queen) {
        if (burst) burst->Play();
        return;
    }
    queen_ = queen;
    const engine::Transform& her = queen->transform();
    rest_ = her.rotation();
    // The blow goes from where it struck toward her, along the ground; she tips back along it and aside across it.
    glm::vec3 blow = her.position() - transform().position();
    blow.y = 0;
    if (glm::length(blow) > 1e-3f) {
        blow = glm::normalize(blow);
        const glm::vec3 back = glm::normalize(glm::cross(engine::kUp, blow));
        const float aside = glm::radians(kAside);
        axis_ = glm::normalize(back * std::cos(aside) + blow * std::sin(aside));
    }
    if (burst) BurstAround(*queen, *burst);
}

// The burst starts all over her body, as big as she has grown, so that it shows round her whatever side was struck.
void QueenReel::BurstAround(const engine::GameObject& queen, engine::ParticleEffect& burst) {
    const auto* body = queen.GetComponentInChildren<engine::MeshRenderer>();
    if (body && body->mesh) {
        const engine::Transform& her = queen.transform();
        const glm::vec3 grown = her.localScale();
        const engine::MeshBounds& shape = body->mesh->bounds;
        transform().SetPosition(her.position() + shape.Center() * grown);
        burst.burst.radius = 0.5f * std::max(shape.Size().x * grown.x, shape.Size().z * grown.z);
    }
    burst.Play();
}

void QueenReel::Update() {
    if (!queen_) return;
    age_ += engine::Time::deltaTime();
    queen_->transform().SetRotation(engine::AngleAxis(Lean(age_), axis_) * rest_);
}

}  // namespace content
