#include "content/boss_hand.hpp"

#include "content/boss_templates.hpp"
#include "content/tutorial_hand.hpp"
#include "content/ui_parts.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/waves/level_plan.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"

namespace content {
namespace {

constexpr glm::vec2 kHandSize{100, 200};

}  // namespace

int FirstBossLevel() {
    int level = 1;
    while (PlanFor(level).lastStep == LastStep::WaveComplete) ++level;
    return level;
}

void BossHand::Start() {
    if (LevelManager* level = LevelManager::instance.get())
        level->tutorialEvent.AddListener([this](bool shown) { instructionShown_ = shown; });
}

void BossHand::LateUpdate() {
    if (!hand) return;
    const GameManager* game = GameManager::instance.get();
    const LevelManager* level = LevelManager::instance.get();
    // Looked for only while the hand could show: the search walks every object of the scene.
    const bool mayShow =
        game && level && game->level == FirstBossLevel() && instructionShown_ && !level->isOver && !level->isFail;
    const engine::GameObject* boss = mayShow ? engine::FindByName(kBossClone) : nullptr;
    const bool shown = boss != nullptr;
    if (shown) {
        // The tip on the middle of the boss's body, where its tap lands.
        const engine::Collider* body = boss->GetComponent<engine::Collider>();
        const glm::vec3 middle = body ? boss->transform().TransformPoint(body->center) : boss->transform().position();
        if (auto* pointer = hand->GetComponent<TutorialHand>()) pointer->target = middle;
    }
    // Kept active and faded out, the hand places itself every frame, so it appears where it points.
    if (auto* group = hand->GetComponent<engine::CanvasGroup>()) group->alpha = shown ? 1.0f : 0.0f;
}

void BuildBossHand(engine::GameObject& canvas) {
    // Components run their frame steps in the order they were added: the guide's first.
    auto& guide = AddElement(canvas, "BossHandGuide", Placement::At(kCentre, {0, 0}, {0, 0}))
                      .gameObject()
                      .AddComponent<BossHand>();
    Placement placement = Placement::At(kCentre, {0, 0}, kHandSize);
    placement.pivot = {0.5f, 1.0f};
    engine::GameObject& hand = AddElement(canvas, "BossHand", placement).gameObject();
    AddFingerPictures(hand);
    hand.AddComponent<TutorialHand>().canvas = canvas.GetComponent<engine::Canvas>();
    hand.AddComponent<engine::CanvasGroup>().alpha = 0;
    guide.hand = hand;
}

}  // namespace content
