// The materials and sprites that content registers under resource names ("materials/Red") and the game loads.
// Each world has its own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/sprite.hpp"

namespace engine {

class RenderAssets : public Subsystem {
public:
    RenderAssets() = default;
    explicit RenderAssets(World&) {}

    // The current world's: the registry that its content fills and its game code reads.
    static RenderAssets& Current();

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
