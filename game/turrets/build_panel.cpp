#include "game/turrets/build_panel.hpp"

engine::Ref<BuildPanel> BuildPanel::instance;

void BuildPanel::Awake() {
    if (!instance) instance = this;
}

void BuildPanel::Start() {}
void BuildPanel::Update() {}
