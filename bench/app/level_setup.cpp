/*
 * Puts minions and turrets straight into the running scene for the benchmarks, without waiting for
 * the game to release or build them. The road and the build spots are found by tag, so a level
 * must be loaded first. StaggerReloads changes only turrets that already stand, so it has to
 * follow BuildTurrets.
 */
#include "bench/app/level_setup.hpp"

#include <cstddef>
#include <string>

#include "game/turrets/turret_colours.hpp"
#include "game/turrets/turret_component.hpp"
#include "game/waves/enemy.hpp"
#include "game/waves/minion_colours.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/resources.hpp"
#include "platform/path/spline_path_component.hpp"

namespace bench {
namespace {

constexpr float kRoadside = 6;  ///< how far beside the middle of the road a turret stands, as build spots do

// Wraps around, so consecutive indices take the colours in turn; i must not be negative.
const MinionColour& Colour(int i) { return kMinionColours[static_cast<std::size_t>(i) % kWaveColours]; }

}  // namespace

const engine::SplinePath* Road() {
    engine::GameObject* layout = engine::FindWithTag("sc");
    // Points into the layout's component, so it is valid only while that object lives.
    return layout ? &layout->GetComponent<engine::SplinePathComponent>()->path : nullptr;
}

void PlaceMinions(engine::World& world, const engine::SplinePath& road, int first, int total, double from,
                  double to) {
    const double length = road.Length();
    for (int i = first; i < total; ++i) {
        // The share counts from 0, not from first, so minions already walking keep their part of
        // the road free. With first 20, total 55 and 0.05 to 0.95, the first one placed stands at
        // about 0.38; `to` itself is never reached.
        const double percent = from + (to - from) * i / total;
        const engine::PathSample at = road.Evaluate(percent);
        engine::GameObject* minion = engine::Instantiate(world.resources().Load(Colour(i).minionTag),
                                                         at.position + glm::vec3(0, 1, 0), at.rotation);
        // Keeps the walker's own distance in step with where it was put.
        if (Enemy* walker = minion ? minion->GetComponent<Enemy>() : nullptr)
            walker->distance = static_cast<float>(percent * length);
    }
}

void BuildTurrets(engine::World& world, const engine::SplinePath& road, int count) {
    int built = 0;
    for (engine::GameObject* spot : engine::FindAllWithTag("tp")) {
        if (built == count) return;
        engine::Instantiate(world.resources().Load(Colour(built).turretTag), spot->transform().position(),
                            spot->transform().rotation());
        ++built;
    }
    // Zero when the spots sufficed; the loop below then never divides by it.
    const int beside = count - built;
    for (int k = 0; k < beside; ++k) {
        // The middle of equal stretches: two turrets stand at 0.25 and 0.75, on opposite sides.
        const engine::PathSample at = road.Evaluate((k + 0.5) / beside);
        const float side = k % 2 == 0 ? kRoadside : -kRoadside;
        engine::Instantiate(world.resources().Load(Colour(built).turretTag), at.position + at.right * side,
                            at.rotation);
        ++built;
    }
}

void StaggerReloads(engine::World& world) {
    // The wave colours' turrets share one reload time; the golden ratio's steps spread neighbours apart.
    constexpr double kStep = 0.6180339887498949;
    const float reload = kRedTurret.shotReload;
    double phase = 0;
    for (const auto& object : world.objects())
        if (auto* turret = object->GetComponent<TurretComponent>()) {
            turret->reload = static_cast<float>(phase) * reload;
            phase += kStep;
            // Drops the whole part, so each clock stays below one full reload: the phases run 0,
            // 0.618, 0.236, 0.854.
            phase -= static_cast<int>(phase);
        }
}

int MinionsPresent() {
    int present = 0;
    // The tag that names the prefab in PlaceMinions also finds its clones here.
    for (const MinionColour& colour : kMinionColours)
        present += static_cast<int>(engine::FindAllWithTag(colour.minionTag).size());
    return present;
}

std::vector<app::TimelineAction> PressStart() {
    std::string error;
    // Dereferenced unchecked because the text is fixed; an edit to it must still parse.
    return *app::ParseTimeline("1 press start\n", "bench", error);
}

}  // namespace bench
