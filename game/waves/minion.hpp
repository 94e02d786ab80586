// What ordinary minions and stick men share: finding the path and the queen, the walk along the path and at the
// queen, the triggers and the deaths. M is Enemy or StickMan; the walk cycle runs for the types that have one.
#pragma once

namespace engine {
class GameObject;
}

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
