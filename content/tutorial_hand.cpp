#include "content/tutorial_hand.hpp"

#include <cmath>

#include "content/ui_parts.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace content {
namespace {

constexpr float kBobHeight = 14;  ///< canvas units the tip lifts off the target and comes back
constexpr float kBobRate = 1.4f;  ///< taps a second
constexpr float kOutline = 7;     ///< canvas units the dark outline shows round the face
constexpr glm::vec2 kShadowOffset{10, -12};
constexpr glm::vec4 kOutlineColour{0.12f, 0.1f, 0.2f, 1};
constexpr glm::vec4 kShadowColour{0, 0, 0, 0.3f};
constexpr glm::vec4 kFaceColour{1, 0.97f, 0.92f, 1};

// One part of the hand, placed from the tip (the top centre of the hand element).
struct FingerPart {
    glm::vec2 at;
    glm::vec2 size;
    float degrees;
};

// Pointing up: the finger, the palm with the curled fingers' knuckles, and the thumb at its side.
constexpr FingerPart kParts[] = {
    {{0, -48}, {36, 96}, 0},  {{8, -140}, {92, 100}, 0}, {{-36, -124}, {32, 62}, 28},
    {{22, -96}, {26, 30}, 0}, {{42, -104}, {24, 28}, 0},
};

// Returns the first part's picture, the pointing finger's.
engine::Image& AddParts(engine::GameObject& hand, const char* name, glm::vec2 shift, float grow, glm::vec4 colour) {
    engine::Image* finger = nullptr;
    for (const FingerPart& part : kParts) {
        engine::Image& image = AddPicture(hand, name, kRoundedSprite, colour,
                                          Placement::At({0.5f, 1.0f}, part.at + shift, part.size + glm::vec2(grow)));
        image.transform().SetLocalEulerAngles({0, 0, part.degrees});
        if (!finger) finger = &image;
    }
    return *finger;
}

}  // namespace

engine::Image& AddFingerPictures(engine::GameObject& hand) {
    AddParts(hand, "Shadow", kShadowOffset, 2 * kOutline, kShadowColour);
    AddParts(hand, "Outline", {0, 0}, 2 * kOutline, kOutlineColour);
    return AddParts(hand, "Face", {0, 0}, 0, kFaceColour);
}

void TutorialHand::Start() { Place(); }

void TutorialHand::LateUpdate() {
    const LevelManager* level = LevelManager::instance.get();
    if (level && (level->isOver || level->isFail)) {
        gameObject().SetActive(false);
        return;
    }
    age_ += engine::Time::deltaTime();
    Place();
}

void TutorialHand::Place() {
    const engine::Camera* camera = engine::Camera::main();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!camera || !canvas || !rect) return;
    const float bob = kBobHeight * 0.5f * (1 - std::cos(age_ * kBobRate * 2 * 3.14159265f));
    // The tip lifts along the finger, whichever way the hand leans.
    const glm::vec2 along = -glm::vec2(transform().up());
    rect->SetAnchoredPosition(TargetOnCanvas(*camera) + offset + along * bob);
}

glm::vec2 TutorialHand::TargetOnCanvas(const engine::Camera& camera) const {
    // An element is on this canvas already; a world point goes through the share of the camera's picture, so the tip
    // lands right whatever size the canvas was fitted to.
    if (element) return canvas->ScreenToCanvas(element->screenCentre());
    const glm::vec2 share = glm::vec2(camera.WorldToScreenPoint(target)) / glm::vec2(camera.pixelSize());
    return (share - 0.5f) * canvas->size();
}

}  // namespace content
