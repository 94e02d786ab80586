/*
 * Joins folder and file with a slash and looks the path up, templates through Resources, sprites
 * and materials through the current RenderAssets.
 */
#include "tavin_utils/resource_utils.hpp"

#include "platform/render/render_assets.hpp"

namespace TavinUtils::ResourceManagament {

engine::TemplateRef ResourceUtils::LoadObjectTemplate(const std::string& folder, const std::string& file) {
    return engine::Resources::Load(folder + "/" + file);
}

engine::TemplateRef ResourceUtils::LoadLevel(const std::string& file, bool bonus, const std::string& folder) {
    // With the default folder, file "7" gives "levels/7", or "levels/_bonus/7" for a bonus level.
    return engine::Resources::Load(folder + (bonus ? "/_bonus/" : "/") + file);
}

std::shared_ptr<const engine::Sprite> ResourceUtils::LoadSprite(const std::string& folder, const std::string& file) {
    return engine::RenderAssets::Current().FindSprite(folder + "/" + file);
}

std::shared_ptr<engine::Material> ResourceUtils::LoadMaterial(const std::string& file, const std::string& folder) {
    return engine::RenderAssets::Current().FindMaterial(folder + "/" + file);
}

}  // namespace TavinUtils::ResourceManagament
