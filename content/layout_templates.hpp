// The "levels/level-N" templates: a clone builds a layout's hint, path, volumes, build spots and decoration.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "content/layouts/layout.hpp"

namespace engine {
class GameObject;
class ResourceRegistry;
}  // namespace engine

namespace content {

// Loads layouts 1 to 5 and registers each good one. A bad file is logged with its fault and left unregistered
// (a level that needs it logs the unknown template and goes on); the others still load.
std::vector<Layout> RegisterLayouts(engine::ResourceRegistry& registry,
                                    const std::optional<std::filesystem::path>& resourceDirectory = std::nullopt);

// The name of the gate that a layout clone's road runs out of.
inline constexpr const char* kGateName = "Gate";

// Fills a layout clone's root. The level-1 hint, inactive, is its first child.
void BuildLayout(engine::GameObject& root, const Layout& layout);

}  // namespace content
