/*
 * Keeps materials and sprites in two tables keyed by name and hands out shared pointers to them.
 * Both kinds go through the same two templates: registering refuses a null asset, so a null result
 * from a lookup can only mean that the name is not in the table. Clearing drops the tables' own
 * shares; an asset still held elsewhere lives on.
 */
#include "platform/render/render_assets.hpp"

#include "platform/core/log.hpp"

namespace engine {
namespace {

template <class Asset>
void Register(std::map<std::string, std::shared_ptr<Asset>, std::less<>>& table, const char* kind, std::string name,
              std::shared_ptr<Asset> asset) {
    if (!asset) {
        Log::Error("no ", kind, " given to register under ", name);
        return;
    }
    // The asset is passed as a copy because the branch below still needs it when the name is
    // taken. The warning reads it->first, since name may have been moved from.
    auto [it, added] = table.try_emplace(std::move(name), asset);
    if (!added) {
        Log::Warn(kind, " ", it->first, " registered again; the newer one replaces it");
        it->second = std::move(asset);
    }
}

template <class Asset>
std::shared_ptr<Asset> Find(const std::map<std::string, std::shared_ptr<Asset>, std::less<>>& table, const char* kind,
                            std::string_view name) {
    // std::less<> lets the map compare the string_view directly, without building a std::string
    // for each lookup.
    const auto found = table.find(name);
    if (found != table.end()) return found->second;
    Log::Warn("no ", kind, " named ", name);
    return nullptr;
}

}  // namespace

RenderAssets& RenderAssets::Current() { return World::Current().Get<RenderAssets>(); }

void RenderAssets::RegisterMaterial(std::string resourceName, std::shared_ptr<Material> material) {
    Register(materials_, "material", std::move(resourceName), std::move(material));
}

void RenderAssets::RegisterSprite(std::string resourceName, std::shared_ptr<const Sprite> sprite) {
    Register(sprites_, "sprite", std::move(resourceName), std::move(sprite));
}

std::shared_ptr<Material> RenderAssets::FindMaterial(std::string_view resourceName) const {
    return Find(materials_, "material", resourceName);
}

std::shared_ptr<const Sprite> RenderAssets::FindSprite(std::string_view resourceName) const {
    return Find(sprites_, "sprite", resourceName);
}

bool RenderAssets::HasMaterial(std::string_view resourceName) const { return materials_.count(resourceName) > 0; }
bool RenderAssets::HasSprite(std::string_view resourceName) const { return sprites_.count(resourceName) > 0; }

void RenderAssets::Clear() {
    materials_.clear();
    sprites_.clear();
}

}  // namespace engine
