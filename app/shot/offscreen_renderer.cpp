/*
 * Draws cameras into images with the OpenGL ES context of a hidden window. The constructor opens
 * the window, gives the world its own screen size back, then makes the renderer and registers it
 * for the world's off-screen drawing.
 */
#include "app/shot/offscreen_renderer.hpp"

#include "platform/render/render_registry.hpp"

namespace app {
namespace {

engine::WindowOptions HiddenWindow() {
    engine::WindowOptions options;
    options.size = {64, 64};
    options.title = "Hueward (off-screen)";
    options.visible = false;
    options.vsync = false;
    options.samples = 0;
    return options;
}

}  // namespace

// screen_ has to be read before window_ is built, which the members' declaration order ensures.
OffscreenRenderer::OffscreenRenderer(engine::World& world)
    : world_(world), screen_(world.screenSize()), window_(world, HiddenWindow()) {
    world_.SetScreenSize(screen_);
    if (!window_.isOpen()) return;
    renderer_ = std::make_unique<engine::GlRenderer>();
    if (!renderer_->isReady()) return;
    world_.Get<engine::RenderRegistry>().SetOffscreenRender(
        [this](engine::Camera& camera, engine::RenderTexture& target) {
            return renderer_->RenderToTexture(camera, target);
        });
}

// The registered callback holds this, so it is removed first. The context is made current because
// renderer_ is destroyed right after this body, before window_.
OffscreenRenderer::~OffscreenRenderer() {
    if (isReady()) world_.Get<engine::RenderRegistry>().SetOffscreenRender(nullptr);
    window_.MakeContextCurrent();
}

bool OffscreenRenderer::Render(engine::Camera& camera, glm::ivec2 size, engine::RenderTexture& picture) {
    if (!isReady()) return false;
    window_.MakeContextCurrent();
    picture.width = size.x;
    picture.height = size.y;
    return renderer_->RenderToTexture(camera, picture);
}

const engine::RenderStats& OffscreenRenderer::stats() const {
    static const engine::RenderStats kNone;
    return renderer_ ? renderer_->stats() : kNone;
}

}  // namespace app
