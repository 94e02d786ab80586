/*
 * Passes the engine callbacks and Raze to Turret<TowerScript>; with no OnTriggerStay, a minion
 * refused on entry must enter again to be queued.
 */
#include "game/turrets/tower_script.hpp"

#include "platform/physics/collider.hpp"

void TowerScript::Start() { Turret<TowerScript>::Start(*this); }
void TowerScript::Update() { Turret<TowerScript>::Update(*this); }
void TowerScript::OnTriggerEnter(engine::Collider& other) { Turret<TowerScript>::Enter(*this, other.gameObject()); }
void TowerScript::OnTriggerExit(engine::Collider& other) { Turret<TowerScript>::Exit(*this, other.gameObject()); }
void TowerScript::Raze() { Turret<TowerScript>::Raze(*this); }
