/*
 * Start books the destruction of the whole object 1.5 seconds ahead.
 */
#include "game/waves/dead_particles.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

void DeadParticles::Start() { engine::Destroy(gameObject(), 1.5f); }
