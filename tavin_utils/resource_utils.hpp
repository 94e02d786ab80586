// Loading assets from the resource folders by folder and file name, joined as given.
#pragma once

#include <memory>
#include <string>

#include "platform/core/resources.hpp"
#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"

namespace TavinUtils::ResourceManagament {

class ResourceUtils {
public:
    static engine::TemplateRef LoadObjectTemplate(const std::string& folder, const std::string& file);
    // folder + "/_bonus/" + file for a bonus level, else folder + "/" + file.
    static engine::TemplateRef LoadLevel(const std::string& file, bool bonus = false,
                                         const std::string& folder = "levels");
    static std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& folder, const std::string& file);
    static std::shared_ptr<engine::Material> LoadMaterial(const std::string& file,
                                                          const std::string& folder = "materials");
};

}  // namespace TavinUtils::ResourceManagament
