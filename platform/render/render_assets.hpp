// The materials and sprites that content registers under resource names ("materials/Red") and the game loads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"

namespace engine {

class RenderAssets {
public:
    // The registry that content fills and the game reads.
    static RenderAssets& Global();

    // A name registered again keeps the newer asset and says so.
    void RegisterMaterial(std::string resourceName, std::shared_ptr<Material> material);
    void RegisterSprite(std::string resourceName, std::shared_ptr<const Sprite> sprite);

    // nullptr, with a warning naming what was asked for, when nothing is registered under the name.
    std::shared_ptr<Material> FindMaterial(std::string_view resourceName) const;
    std::shared_ptr<const Sprite> FindSprite(std::string_view resourceName) const;

    bool HasMaterial(std::string_view resourceName) const;
    bool HasSprite(std::string_view resourceName) const;

    void Clear();

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
};

}  // namespace engine
