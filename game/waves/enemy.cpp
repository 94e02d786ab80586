/*
 * Forwards each call to the shared Minion<Enemy> code with itself as the argument, so the
 * behaviour lives in that template.
 */
#include "game/waves/enemy.hpp"

#include "platform/physics/collider.hpp"

void Enemy::Start() { Minion<Enemy>::Start(*this); }
void Enemy::Update() { Minion<Enemy>::Update(*this); }
void Enemy::OnTriggerEnter(engine::Collider& other) { Minion<Enemy>::Touch(*this, other.gameObject()); }
void Enemy::LoseMoney() { Minion<Enemy>::LoseMoney(*this); }
void Enemy::Kill() { Minion<Enemy>::Kill(*this); }
