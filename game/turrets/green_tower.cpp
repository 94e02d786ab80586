/*
 * Forwards the engine callbacks and Raze to Turret<GreenTower>, which works on this component's
 * fields; OnTriggerStay is among them, so an empty queue can refill from minions already in range.
 */
#include "game/turrets/green_tower.hpp"

#include "platform/physics/collider.hpp"

void GreenTower::Start() { Turret<GreenTower>::Start(*this); }
void GreenTower::Update() { Turret<GreenTower>::Update(*this); }
void GreenTower::OnTriggerEnter(engine::Collider& other) { Turret<GreenTower>::Enter(*this, other.gameObject()); }
void GreenTower::OnTriggerStay(engine::Collider& other) { Turret<GreenTower>::Stay(*this, other.gameObject()); }
void GreenTower::OnTriggerExit(engine::Collider& other) { Turret<GreenTower>::Exit(*this, other.gameObject()); }
void GreenTower::Raze() { Turret<GreenTower>::Raze(*this); }
