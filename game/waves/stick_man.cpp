/*
 * Passes each engine callback, and the money and kill steps, to the shared Minion<StickMan>
 * template together with this object, adding nothing.
 */
#include "game/waves/stick_man.hpp"

#include "platform/physics/collider.hpp"

void StickMan::Start() { Minion<StickMan>::Start(*this); }
void StickMan::Update() { Minion<StickMan>::Update(*this); }
void StickMan::OnTriggerEnter(engine::Collider& other) { Minion<StickMan>::Touch(*this, other.gameObject()); }
void StickMan::LoseMoney() { Minion<StickMan>::LoseMoney(*this); }
void StickMan::Kill() { Minion<StickMan>::Kill(*this); }
