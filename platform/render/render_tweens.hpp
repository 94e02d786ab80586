// Tweens of material colours. Each names the material as its target and stops when the material is gone.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/tween.hpp"
#include "platform/render/material.hpp"

namespace engine {

Tween& TweenColor(const std::shared_ptr<Material>& material, glm::vec4 end, float duration);
Tween& TweenColor(const std::shared_ptr<Material>& material, std::string property, glm::vec4 end, float duration);

}  // namespace engine
