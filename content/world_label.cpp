/*
 * Draws a world point's text as two nested canvas labels, a shadow holding the outlined face, and
 * moves them with the point. Start finds the canvas, settles the text, builds both labels and
 * measures the text. LateUpdate then ages the label and calls Place, which projects the point,
 * hides or moves the shadow and sets both alphas. Place does nothing while a reference is empty,
 * so a scene without the canvas shows no label.
 */
#include "content/world_label.hpp"

#include <algorithm>
#include <array>

#include "content/layouts/stage.hpp"
#include "content/ui_parts.hpp"
#include "game/flow/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/font/font.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace content {

namespace {

constexpr glm::vec4 kShadow{0.1f, 0.08f, 0.18f, 0.8f};
constexpr glm::vec2 kShadowOffset{4, -4};  ///< canvas units from the text to its shadow

}  // namespace

void WorldLabel::Start() {
    engine::GameObject* canvasObject = engine::FindByName(kLabelCanvas);
    engine::Canvas* canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
    if (!canvas) return;
    canvas_ = canvas;
    if (textSource) text = textSource();
    startHeight_ = transform().position().y;
    // The box takes one font size of width per byte of text: "+50" at 64 gets 192 x 89.6 canvas
    // units.
    const glm::vec2 size{fontSize * static_cast<float>(text.size()), fontSize * 1.4f};
    engine::Text& shadow = AddLabel(*canvasObject, gameObject().name + " Label", text, fontSize,
                                    Placement::At({0.5f, 0.5f}, {0, 0}, size), kShadow);
    shadow_ = shadow;
    // Takes the shadow's offset back, so the face lands on the point itself.
    face_ = &Outlined(AddLabel(shadow.gameObject(), "Text", text, fontSize,
                               Placement::At({0.5f, 0.5f}, -kShadowOffset, size), color));
    textSize_ = engine::MeasureText(text, fontSize);
    Place();
}

void WorldLabel::LateUpdate() {
    age_ += engine::Time::deltaTime();
    Place();
}

void WorldLabel::OnDestroy() {
    // The label hangs under the canvas, not under this object, so it has to be destroyed
    // separately; the face goes with its parent.
    if (shadow_) engine::Destroy(shadow_->gameObject());
}

glm::vec2 WorldLabel::KeptInPlayfield(const engine::Camera& camera, glm::vec2 share,
                                      std::span<const glm::vec3, 4> corners) const {
    glm::vec2 low(1), high(0);
    for (const glm::vec3& onScreen : corners) {
        const glm::vec2 corner = glm::vec2(onScreen) / glm::vec2(camera.pixelSize());
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    low = glm::max(low, glm::vec2(0));
    high = glm::min(high, glm::vec2(1));
    // The text's half size with its outline, as shares of the canvas.
    const glm::vec2 half = (textSize_ * 0.5f + kTextOutlineShare * fontSize) / canvas_->size();
    // Text larger than the visible playfield has no valid range, and a clamp whose low bound
    // passes its high one is undefined, so the share stays as it is.
    if (high.x - low.x < 2 * half.x || high.y - low.y < 2 * half.y) return share;
    // With the playfield from 0.1 to 0.9 and a half width of 0.05, a share of 0.95 becomes 0.85.
    return glm::clamp(share, low + half, high - half);
}

void WorldLabel::Place() {
    if (!shadow_ || !face_ || !canvas_) return;
    const engine::Camera* camera = engine::Camera::main();
    glm::vec3 point = transform().position();
    // Start height 2, height now 5, riseShare 0.5 and lift 1 give 2 + 1.5 + 1 = 4.5.
    point.y = startHeight_ + (point.y - startHeight_) * riseShare + lift;
    // The point, then the playfield's corners, projected together.
    std::array<glm::vec3, 5> points{
        point, glm::vec3(kPlayfieldMin.x, 0, kPlayfieldMin.y), glm::vec3(kPlayfieldMin.x, 0, kPlayfieldMax.y),
        glm::vec3(kPlayfieldMax.x, 0, kPlayfieldMin.y), glm::vec3(kPlayfieldMax.x, 0, kPlayfieldMax.y)};
    if (camera) camera->WorldToScreenPoints(points);
    const glm::vec3 screen = camera ? points[0] : glm::vec3(0);
    const LevelManager* level = LevelManager::instance.get();
    const bool decided = level && (level->isOver || level->isFail);
    const bool shown = camera && screen.z > camera->nearClipPlane && !decided;
    shadow_->gameObject().SetActive(shown);
    if (!shown) return;
    // Through the share of the camera's picture, so the label lands right whatever size the canvas was fitted to.
    const glm::vec2 share = KeptInPlayfield(*camera, glm::vec2(screen) / glm::vec2(camera->pixelSize()),
                                            std::span<const glm::vec3, 4>(points.data() + 1, 4));
    // A share of 0.75 on a canvas 1080 wide gives 270 from the centre, plus 4 for the shadow.
    shadow_->GetComponent<engine::RectTransform>()->SetAnchoredPosition((share - 0.5f) * canvas_->size() +
                                                                        kShadowOffset);
    // Age 0.5 of lifetime 2 leaves 0.75, so the shadow's alpha is 0.6; a lifetime of 0 is
    // transparent at once.
    const float left = std::clamp(lifetime > 0 ? 1.0f - age_ / lifetime : 0.0f, 0.0f, 1.0f);
    face_->color.a = color.a * left;
    shadow_->color.a = kShadow.a * left;
}

}  // namespace content
