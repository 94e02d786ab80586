/*
 * Schedules the destruction of its own object three seconds after Start runs.
 */
#include "game/waves/dead_part_two.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"

void DeadPart2::Start() { engine::Destroy(gameObject(), 3.0f); }
