// What ordinary minions and stick men share: the fields of a minion on its way (MinionBase), and finding the
// path and the queen, the walk along the path and at the queen, the triggers and the deaths (Minion<M>).
// M is Enemy or StickMan; the walk cycle runs for the types that have one.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/object.hpp"
#include "platform/path/path_walkers.hpp"
#include "platform/path/spline_path_component.hpp"

class Queen;

namespace engine {
class Material;
}  // namespace engine

class MinionBase : public engine::Component {
public:
    ~MinionBase() override;

    engine::Ref<engine::SplinePathComponent> sc;
    float positionX = 0;  ///< sideways offset from the path, scene units
    float speed = 10;     ///< scene units per second
    bool onWay = false;
    bool isOver = false;  ///< past the end trigger: walks at the queen
    std::shared_ptr<engine::Material> deadMaterial;
    engine::Ref<engine::GameObject> Queen;
    engine::Ref<::Queen> queenScript;
    float distance = 0;  ///< walked along the path, scene units

protected:
    bool repeat = false;  // not yet counted off the wave
    std::size_t pathSpan = 0;  // where on the path's table the walk was last frame, so finding it is quick
    // The world's walkers, whose pass before the Update finds the next frame on the path for every minion at once.
    engine::PathWalkers* walkers = nullptr;
    engine::PathWalkers::Walker walker = engine::PathWalkers::kNoWalker;

    template <class M>
    friend struct Minion;
};

template <class M>
concept HasWalkCycle = requires(M& m) {
    m.skin;
    m.blendShape;
};

template <class M>
struct Minion {
    static void Start(M& m);
    static void Update(M& m);
    static void Touch(M& m, engine::GameObject& other);
    static void Kill(M& m);
    static void LoseMoney(M& m);

private:
    static void CountAndRemove(M& m);
};
