// A perspective camera. The main camera is the one the game taps through and the screen shows.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ray.hpp"

namespace engine {

// An off-screen image that a camera renders into (the screenshot tool's target).
struct RenderTexture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< filled by the renderer, rows from the top
};

class Camera : public Component {
public:
    float fieldOfView = 60;  ///< vertical, degrees
    // On screens wider than keepWidthFrom (width over height) the camera keeps the width it shows at that shape,
    // narrowing its vertical view, up to keepWidthUpTo; wider still, it keeps the view it has there. 0: off.
    float keepWidthFrom = 0;
    float keepWidthUpTo = 0;
    // On screens narrower than keepWidthFrom it keeps that width too, widening its vertical view, down to
    // keepWidthDownTo; narrower still, it keeps the view it has there. 0: off.
    float keepWidthDownTo = 0;
    // The share of the height that narrowing takes away which goes from the top: 0.5 evenly, less keeps more of
    // the top (the picture is a phone's picture cut lower), so what sits high on a phone keeps room above it. Widening
    // adds height by the same shares: less adds more at the bottom.
    float keepWidthTopCut = 0.5f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    glm::vec4 backgroundColor{0.55f, 0.75f, 0.95f, 1};
    bool isMain = false;
    std::shared_ptr<RenderTexture> targetTexture;  ///< null: the screen

    void Awake() override;
    void OnDestroy() override;

    // The active main camera of the current world, or nullptr.
    static Camera* main();

    // Pixel size of what the camera draws into: its target, else the screen.
    glm::ivec2 pixelSize() const;
    float aspect() const;
    // The vertical field of view, degrees, that the camera draws with on a picture of that aspect.
    float FieldOfViewAt(float aspect) const;
    // The projection the camera draws with on a picture of that aspect.
    glm::mat4 ProjectionAt(float aspect) const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // Screen pixels, origin bottom-left.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // x, y in screen pixels (origin bottom-left), z the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // The same for several points in place, the camera's matrices made once for all of them.
    void WorldToScreenPoints(std::span<glm::vec3> points) const;

private:
    float ViewCentreAt(float aspect) const;
};

}  // namespace engine
