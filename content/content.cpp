/*
 * Registers sprites, templates and layouts, then adds the main scene, whose builder runs later
 * with the options, layouts and sounds captured here.
 */
#include "content/content.hpp"

#include <memory>
#include <utility>

#include "content/boss_templates.hpp"
#include "content/build_controls.hpp"
#include "content/layout_templates.hpp"
#include "content/main_scene.hpp"
#include "content/sounds/sound_table.hpp"
#include "content/templates.hpp"
#include "content/ui_parts.hpp"
#include "platform/core/world.hpp"

namespace content {

// Matches the layout's own number, not its index, as the list holds only layouts that loaded; null
// if none matches. The pointer is into the vector and lasts no longer than its elements.
const Layout* Content::FindLayout(int number) const {
    for (const Layout& layout : layouts)
        if (layout.number == number) return &layout;
    return nullptr;
}

Content RegisterContent(engine::World& world, const ContentOptions& options) {
    return RegisterContent(world, options, LoadSoundTable());
}

Content RegisterContent(engine::World& world, const ContentOptions& options, std::vector<Sound> soundTable) {
    RegisterSprites(world);
    RegisterTemplates(world.resources());
    RegisterBossTemplates(world.resources());
    RegisterSelectionTarget(world.resources());
    Content content;
    content.layouts = RegisterLayouts(world.resources(), options.resourceDirectory);
    // The builder may run after the returned Content is gone, so it shares a copy of its own.
    auto layouts = std::make_shared<const std::vector<Layout>>(content.layouts);
    // Synthesised once: a reloaded scene's SoundManager copy removes itself, and the live one keeps its sources.
    auto sounds = std::make_shared<const std::vector<Sound>>(std::move(soundTable));
    world.AddScene(kMainScene,
                   [options, layouts, sounds](engine::World& w) { BuildMainScene(w, options, *layouts, *sounds); });
    return content;
}

}  // namespace content
