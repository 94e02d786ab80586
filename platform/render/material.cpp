/*
 * Stores a material's colours by property name and makes renamed copies of it.
 */
#include "platform/render/material.hpp"

#include "platform/core/log.hpp"

namespace engine {

Material::Material(std::string name, std::string shader, glm::vec4 color)
    : name(std::move(name)), shader(std::move(shader)), color(color) {}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

// An unset property logs a warning and reads as transparent black; HasColor tells the two apart
// silently.
glm::vec4 Material::GetColor(std::string_view property) const {
    const auto found = colors_.find(property);
    if (found != colors_.end()) return found->second;
    Log::Warn("material ", name, " has no colour property ", property);
    return glm::vec4(0.0f);
}

void Material::SetColor(std::string_view property, glm::vec4 value) {
    // Looking up by view first means a string key is built only for a new property.
    const auto found = colors_.find(property);
    if (found != colors_.end())
        found->second = value;
    else
        colors_.emplace(std::string(property), value);
}

std::shared_ptr<Material> Material::Copy(std::string newName) const {
    // The copy constructor carries over the shader and colours; only the name is then replaced.
    auto copy = std::make_shared<Material>(*this);
    copy->name = std::move(newName);
    return copy;
}

}  // namespace engine
