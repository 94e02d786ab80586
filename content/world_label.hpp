// A label that belongs to a point in the world, such as the money a kill pays. Its text is drawn on the scene's
// label canvas where the point falls on the screen, outlined and over a dark shadow that keep it readable on the
// light ground; it follows the point every frame (a share of the point's rise, for a point that flies up fast) but
// never leaves the playfield's place on the screen, is hidden while the point is behind the camera and once the level
// is decided, and fades out over its life.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <span>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class Camera;
class Canvas;
class Text;
}  // namespace engine

namespace content {

// The screen-space canvas under the interface that world labels are drawn on.
inline constexpr const char* kLabelCanvas = "WorldLabels";

class WorldLabel : public engine::Component {
public:
    std::string text;
    // When set, gives the text as the label starts (for a value that its owner settles after cloning).
    std::function<std::string()> textSource;
    glm::vec4 color{1};
    float fontSize = 64;  ///< canvas units
    float lift = 0;       ///< scene units above the object where the text sits
    float lifetime = 1;   ///< seconds until the text has faded to nothing
    float riseShare = 1;  ///< the share of its object's rise from its start that the text follows

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Place();
    // Where the text's middle may go, as shares of the camera's picture: inside the playfield as the camera sees it,
    // whose corners are given on the screen.
    glm::vec2 KeptInPlayfield(const engine::Camera& camera, glm::vec2 share,
                              std::span<const glm::vec3, 4> corners) const;

    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::Text> shadow_;  // the label's root on the canvas, holding the text
    engine::Ref<engine::Text> face_;
    float age_ = 0;
    float startHeight_ = 0;  // the object's height at the label's start
    glm::vec2 textSize_{0};  ///< the text's size on the canvas, measured as it starts
};

}  // namespace content
