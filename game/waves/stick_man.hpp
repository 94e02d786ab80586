// The minion of stick-man mode: an ordinary minion without a walk cycle.
#pragma once

#include "game/waves/minion.hpp"

class StickMan : public MinionBase {
public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // Charges the player for this minion's colour and removes it 8 seconds later, uncounted.
    void LoseMoney();

private:
    void Kill();
    friend struct Minion<StickMan>;
};
