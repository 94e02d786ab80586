/*
 * Simulates bursts of short-lived particles in world space. Play appends a burst at the object's
 * position, Update ages, moves and drops the particles, and Fade tells how much of a particle's
 * life is left. Later moves of the object don't carry along particles already launched.
 */
#include "platform/render/particle_effect.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "platform/core/spare_buffers.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_registry.hpp"

namespace engine {

// The particles' buffer comes from the effects that went before, and goes back to them.
ParticleEffect::~ParticleEffect() { SpareBuffers<std::vector<Particle>>::Give(std::move(particles_)); }

void ParticleEffect::Awake() {
    world().Get<RenderRegistry>().Add(*this);
    random_.Seed(slot() * 2654435761u + 17);
    if (playOnAwake) Play();
}

void ParticleEffect::OnDestroy() { world().Get<RenderRegistry>().Remove(*this); }

void ParticleEffect::Play() {
    const glm::vec3 origin = transform().position();
    // A replay while particles still live adds to them and keeps the present buffer.
    if (particles_.empty())
        SpareBuffers<std::vector<Particle>>::Reserve(particles_, static_cast<std::size_t>(std::max(burst.count, 0)));
    for (int i = 0; i < burst.count; ++i) {
        const float yaw = random_.Range(0.0f, 360.0f);
        // Degrees above the horizontal: spread 0 shoots straight up, 0.5 gives 45 to 90.
        const float pitch = random_.Range(90.0f * (1 - burst.spread), 90.0f);
        const glm::vec3 direction = Euler(-pitch, yaw, 0) * kForward;
        const float speed = burst.speed * random_.Range(0.6f, 1.0f);
        const glm::vec3 start = burst.radius > 0 ? origin + direction * burst.radius * random_.Range(0.3f, 1.0f) : origin;
        particles_.push_back({start, direction * speed, 0});
    }
}

void ParticleEffect::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so each step moves at the new speed.
        p.velocity.y -= burst.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= burst.lifetime; });
}

float ParticleEffect::Fade(const Particle& particle) const {
    // Falls linearly: age 0.5 of lifetime 2 gives 0.75. The test avoids dividing by zero.
    return burst.lifetime > 0 ? Clamp01(1 - particle.age / burst.lifetime) : 0;
}

}  // namespace engine
