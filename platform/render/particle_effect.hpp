// A burst of particles: points that fly out, fall and fade. Its own generator keeps effects
// from taking random draws from the game.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/core/random.hpp"

namespace engine {

struct BurstRecipe {
    int count = 16;
    float speed = 6;        ///< scene units per second, outward
    float lifetime = 0.8f;  ///< seconds
    glm::vec4 color{1};
    float size = 0.4f;      ///< scene units
    float gravity = 9.8f;   ///< scene units per second squared, downward
    float spread = 1;       ///< 1 = every direction of the upper half sphere, 0 = straight up
    // Scene units: each particle starts up to this far out along its way, so that a burst begins as big as the
    // thing it comes from; 0 starts them all at the effect's place.
    float radius = 0;
};

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
};

class ParticleEffect : public Component {
public:
    BurstRecipe burst;
    bool playOnAwake = true;

    ~ParticleEffect() override;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Play();
    bool isPlaying() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // 1 at birth, 0 at the end of the lifetime.
    float Fade(const Particle& particle) const;

private:
    std::vector<Particle> particles_;
    RandomGenerator random_{0x5eed};
};

}  // namespace engine
