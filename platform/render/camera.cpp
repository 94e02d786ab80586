/*
 * Turns a camera's lens settings and its object's placement into matrices, and converts between
 * screen pixels and world space. The field of view for the picture's aspect is worked out first,
 * and the off-axis shift follows from it; the projection and the screen ray both use these two, so
 * a ray through a pixel matches what is drawn there. Nothing is cached, so a changed setting,
 * transform or target size counts from the next call.
 */
#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_registry.hpp"

namespace engine {

void Camera::Awake() { world().Get<RenderRegistry>().Add(*this); }
void Camera::OnDestroy() { world().Get<RenderRegistry>().Remove(*this); }

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().Get<RenderRegistry>().mainCamera();
}

glm::ivec2 Camera::pixelSize() const {
    if (targetTexture) return {targetTexture->width, targetTexture->height};
    return world().screenSize();
}

float Camera::aspect() const {
    const glm::ivec2 size = pixelSize();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

// The tangent of the half angle scales with keepWidthFrom / kept, which holds the width. With 60
// degrees, keepWidthFrom 0.5, keepWidthUpTo 0.75 and aspect 1, kept is 0.75 and the tangent falls
// from 0.577 to 0.385, about 42 degrees.
float Camera::FieldOfViewAt(float pictureAspect) const {
    if (keepWidthFrom <= 0) return fieldOfView;
    float kept = pictureAspect;
    if (pictureAspect > keepWidthFrom) {
        // An upper limit not above keepWidthFrom counts as no limit.
        if (keepWidthUpTo > keepWidthFrom) kept = std::min(pictureAspect, keepWidthUpTo);
    } else if (pictureAspect < keepWidthFrom && keepWidthDownTo > 0 && keepWidthDownTo < keepWidthFrom) {
        kept = std::max(pictureAspect, keepWidthDownTo);
    } else {
        return fieldOfView;
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * keepWidthFrom / kept;
    return glm::degrees(2.0f * std::atan(tanHalf));
}

// How far above the camera's axis the middle of a narrowed or widened view lies, as the tangent of its angle.
float Camera::ViewCentreAt(float pictureAspect) const {
    const float full = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float narrowed = std::tan(glm::radians(FieldOfViewAt(pictureAspect)) * 0.5f);
    return (full - narrowed) * (1.0f - 2.0f * keepWidthTopCut);
}

glm::mat4 Camera::ProjectionAt(float pictureAspect) const {
    const float fov = FieldOfViewAt(pictureAspect);
    // Clip w is the view depth here, so a term in the depth column becomes a constant shift after
    // the divide.
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(fov), pictureAspect, nearClipPlane, farClipPlane);
    // Off the axis: the view's middle at that tangent is the picture's middle.
    if (const float centre = ViewCentreAt(pictureAspect); centre != 0)
        projection[2][1] = -centre / std::tan(glm::radians(fov) * 0.5f);
    return projection;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so it cannot distort the view.
    glm::mat4 world = glm::mat4_cast(t.rotation());
    world[3] = glm::vec4(t.position(), 1);
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const { return ProjectionAt(aspect()); }

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec2 size = glm::vec2(pixelSize());
    const glm::vec2 ndc = screen / size * 2.0f - 1.0f;
    const float tanHalf = std::tan(glm::radians(FieldOfViewAt(aspect())) * 0.5f);
    // A point at depth 1, undoing the projection's scale and shift.
    const glm::vec3 local{ndc.x * tanHalf * aspect(), ndc.y * tanHalf + ViewCentreAt(aspect()), 1};
    const Transform& t = transform();
    return {t.position(), glm::normalize(t.rotation() * local)};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    WorldToScreenPoints({&world, 1});
    return world;
}

void Camera::WorldToScreenPoints(std::span<glm::vec3> points) const {
    const glm::mat4 viewing = viewMatrix();
    const glm::mat4 projection = projectionMatrix();
    const glm::vec2 size = glm::vec2(pixelSize());
    for (glm::vec3& point : points) {
        const glm::vec4 view = viewing * glm::vec4(point, 1);
        const glm::vec4 clip = projection * view;
        // A point in the camera's own plane has w 0 and lands mid-picture; behind it, x and y come
        // out mirrored, so callers must check z.
        const glm::vec2 ndc = clip.w != 0 ? glm::vec2(clip) / clip.w : glm::vec2(0);
        point = {(ndc + 1.0f) * 0.5f * size, view.z};
    }
}

}  // namespace engine
