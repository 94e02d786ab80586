#include "game/turrets/build_turret.hpp"

engine::Ref<BuildTurret> BuildTurret::instance;

void BuildTurret::Awake() {
    if (!instance) instance = this;
}

void BuildTurret::Update() {}
void BuildTurret::RedTurret() {}
void BuildTurret::PurpleTurret() {}
void BuildTurret::GreenTurret() {}
void BuildTurret::RazeTower() {}
void BuildTurret::Raze() {}
void BuildTurret::CloseUI() {}
void BuildTurret::CloseRanges() {}
void BuildTurret::HandleTap() {}
void BuildTurret::ArmTutorial() {}
void BuildTurret::Issues() {}
void BuildTurret::CloseTutor() {}
