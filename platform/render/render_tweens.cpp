/*
 * Starts tweens that write a material's colour, held in its color field or under a property name.
 */
#include "platform/render/render_tweens.hpp"

namespace engine {

Tween& TweenColor(const std::shared_ptr<Material>& material, glm::vec4 end, float duration) {
    // The setter captures this raw pointer, so the tween does not keep the material alive. The
    // material must not be null: its colour is read at once.
    Material* m = material.get();
    return Tweens::system()
        .To(m, m->color, end, duration, [m](glm::vec4 c) { m->color = c; })
        .SetLink(std::weak_ptr<const void>(material));
}

Tween& TweenColor(const std::shared_ptr<Material>& material, std::string property, glm::vec4 end, float duration) {
    Material* m = material.get();
    return Tweens::system()
        .To(m, m->GetColor(property), end, duration, [m, property](glm::vec4 c) { m->SetColor(property, c); })
        .SetLink(std::weak_ptr<const void>(material));
}

}  // namespace engine
