/*
 * Hands the engine callbacks and Raze to Turret<PinkTower>, which works on this component's
 * fields; OnTriggerStay is included, so a minion already in range can become the head.
 */
#include "game/turrets/pink_tower.hpp"

#include "platform/physics/collider.hpp"

void PinkTower::Start() { Turret<PinkTower>::Start(*this); }
void PinkTower::Update() { Turret<PinkTower>::Update(*this); }
void PinkTower::OnTriggerEnter(engine::Collider& other) { Turret<PinkTower>::Enter(*this, other.gameObject()); }
void PinkTower::OnTriggerStay(engine::Collider& other) { Turret<PinkTower>::Stay(*this, other.gameObject()); }
void PinkTower::OnTriggerExit(engine::Collider& other) { Turret<PinkTower>::Exit(*this, other.gameObject()); }
void PinkTower::Raze() { Turret<PinkTower>::Raze(*this); }
