// The forward renderer of the desktop and web builds (OpenGL ES 3.0 / WebGL 2).
//
// The app owns the loop, and its one Frame() runs: window.PollEvents(), world.Frame(dt), renderer.Render(world),
// window.SwapBuffers(). Render is called by the app rather than from the world's render stage because the
// renderer lives with the GL context, not with a world, and the swap has to follow it.
//
// Render draws every active camera that has a target texture into that texture, then the main camera onto the
// screen; it also makes this renderer the world's off-screen drawing (RenderRegistry::RenderNow, which the
// screenshot tool calls). A camera's picture is drawn by DrawScene in passes: opaque batches, contact shadows,
// transparent batches from back to front, particles, the vignette; the interface canvases are drawn over the
// finished picture by DrawInterface. The GL context must be current whenever the renderer is made, used or
// destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/backend/gl/draw_list.hpp"
#include "platform/backend/gl/mesh_cache.hpp"
#include "platform/backend/gl/offscreen_target.hpp"
#include "platform/backend/gl/shader_program.hpp"
#include "platform/backend/gl/ui_renderer.hpp"
#include "platform/core/screen_frame.hpp"
#include "platform/core/world.hpp"

namespace engine {

class Camera;
class RenderRegistry;
struct RenderTexture;

// What the last Render (or RenderToTexture) cost, for the frame-rate overlay and the benchmarks.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    std::int64_t triangles = 0;
};

struct FogSettings {
    float start = 60;        ///< scene units from the camera where the fog begins
    float end = 400;         ///< scene units where it is at full strength
    float strength = 0.55f;  ///< 0-1: how far the farthest things fade into the camera's background colour
};

class GlRenderer {
public:
    // Compiles the programs; check isReady() (false, with the compiler's log, when one fails).
    explicit GlRenderer(int offscreenSamples = 4);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool isReady() const { return ready_; }

    void Render(World& world);
    // Draws into the frame's part of the screen and paints the rest, the bars beside it, in barColor. Below a scale of
    // 1 the picture is drawn at that share of the frame's pixels and stretched over it, as on a screen of more pixels
    // than the eye tells apart.
    void Render(World& world, const ScreenFrame& frame, float scale = 1);
    // Draws camera into target now: target.rgba becomes width × height pixels, rows from the top.
    // False, with a log line, when the target has no size or the GPU cannot make it.
    bool RenderToTexture(Camera& camera, RenderTexture& target);

    const RenderStats& stats() const { return stats_; }
    // The interface pass of the last picture drawn (its draw calls are counted in stats() too).
    const UiStats& uiStats() const { return ui_.stats(); }
    std::size_t cachedMeshCount() const { return meshes_.size(); }
    std::size_t meshUploadCount() const { return meshes_.uploadCount(); }

    FogSettings fog;
    glm::vec4 shadowColor{0.16f, 0.18f, 0.32f, 0.45f};  ///< display colour; alpha at the centre of a shadow
    float groundHeight = 0;                             ///< world y of the ground that contact shadows fall on
    glm::vec4 barColor{0.08f, 0.09f, 0.1f, 1};          ///< beside a frame narrower than the screen

private:
    struct Streams {
        GLuint meshInstances = 0;
        GLuint shadows = 0;
        GLuint particles = 0;
        GLuint quad = 0;
    };

    bool DrawInto(Camera& camera, RenderTexture& target);
    void DrawScene(RenderRegistry& registry, Camera& camera, glm::ivec2 size);
    void DrawBatches(std::size_t begin, std::size_t end);
    void DrawShadows();
    void DrawParticles();
    void DrawVignette(RenderRegistry& registry, Camera& camera);
    void DrawInterface(World& world, glm::ivec2 size);
    void SetSceneUniforms(RenderRegistry& registry, Camera& camera, const glm::mat4& viewProjection);

    bool ready_ = false;
    int offscreenSamples_;
    ShaderProgram lit_, unlit_, shadow_, particle_, vignette_;
    MeshCache meshes_;
    DrawList drawList_;
    OffscreenTarget offscreen_;
    OffscreenTarget scaled_;  // the screen's picture, drawn below the screen's own pixels
    Streams streams_;
    GLuint shadowArray_ = 0, particleArray_ = 0, emptyArray_ = 0;
    RenderStats stats_;
    UiRenderer ui_;
    // The off-screen hook handed to worlds; it reads as "nothing draws" once this renderer is gone.
    std::shared_ptr<GlRenderer*> self_;
    std::function<bool(Camera&, RenderTexture&)> offscreenHook_;
};

}  // namespace engine
