/*
 * Draws a world's cameras and interface with OpenGL, into textures or the window. Render serves
 * the texture cameras first, then the screen picture, either straight into its frame or through a
 * smaller offscreen target. Both ways end in DrawScene, which clears, builds the draw list, sets
 * the uniforms and draws opaque batches, shadows, transparent batches, particles and vignette in
 * that order; the interface goes on top. The passes share GL state, so each one puts back what the
 * next relies on. The counts in stats_ add up over all pictures of one Render call.
 */
#include "platform/backend/gl/gl_renderer.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/backend/gl/shader_sources.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/post_process_volume.hpp"
#include "platform/render/render_registry.hpp"

namespace engine {
namespace {

// Stands in for a scene without a light: a fresh Light's colours, shining down and away from the viewer.
struct LightValues {
    // Points from the surface to the light, against the way the light shines.
    glm::vec3 towardLight = glm::normalize(glm::vec3(0.35f, 1.0f, -0.45f));
    glm::vec3 color{1.0f, 0.97f, 0.92f};
    glm::vec3 sky{0.78f, 0.86f, 1.0f};
    glm::vec3 ground{0.55f, 0.5f, 0.45f};
};

// Takes display values to linear ones with a plain 2.2 power: 0.5 becomes about 0.22. Negative
// values are raised to 0 first, since pow is undefined for them.
glm::vec3 ToLinear(glm::vec3 display) { return glm::pow(glm::max(display, glm::vec3(0.0f)), glm::vec3(2.2f)); }

// The first active light in the registry is the only one used; without one the defaults above
// stand.
LightValues SceneLight(RenderRegistry& registry) {
    LightValues values;
    for (const Light* light : registry.lights()) {
        if (!light->isActiveAndEnabled()) continue;
        values.towardLight = -glm::normalize(light->transform().forward());
        // Intensity scales the display colour, before ToLinear: an intensity of 2 ends up as about
        // 4.6 times the linear light.
        values.color = glm::vec3(light->color) * light->intensity;
        values.sky = glm::vec3(light->skyColor);
        values.ground = glm::vec3(light->groundColor);
        break;
    }
    return values;
}

// The camera's own post-process volume, else the first active one.
float VignetteIntensity(RenderRegistry& registry, const Camera& camera) {
    const PostProcessVolume* chosen = nullptr;
    for (const PostProcessVolume* volume : registry.volumes()) {
        if (!volume->isActiveAndEnabled()) continue;
        // The camera's own volume wins even when another was picked earlier in the loop.
        if (&volume->gameObject() == &camera.gameObject()) {
            chosen = volume;
            break;
        }
        if (!chosen) chosen = volume;
    }
    // Only the chosen volume counts: if it has no vignette the result is 0, even when another
    // volume has one.
    return chosen && chosen->vignette ? chosen->vignette->intensity.value() : 0.0f;
}

// Cameras with a target texture never draw to the screen. Among the rest the first active main
// camera wins, else the first active one; null when there is none.
Camera* ScreenCamera(RenderRegistry& registry) {
    Camera* first = nullptr;
    for (Camera* camera : registry.cameras()) {
        if (!camera->isActiveAndEnabled() || camera->targetTexture) continue;
        if (camera->isMain) return camera;
        if (!first) first = camera;
    }
    return first;
}

GLuint MakeBuffer() {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return buffer;
}

template <class T>
void Stream(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Specifying the whole store anew each time lets the driver hand out fresh memory instead of
    // waiting for draws that still read the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

void PointInstanceVec4(GLuint location, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

void PointInstanceFloat(GLuint location, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

// A vertex array of the shared unit quad plus per-instance attributes from buffer.
GLuint MakeQuadArray(GLuint quad) {
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    // The array stays bound on return, so that the caller can add its instance attributes to it.
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, quad);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return array;
}

}  // namespace

GlRenderer::GlRenderer(int offscreenSamples)
    : offscreenSamples_(offscreenSamples), self_(std::make_shared<GlRenderer*>(this)) {
    // The chain stops at the first shader that fails, so the ones after it are not built or
    // reported.
    ready_ = lit_.Build("lit", shaders::kMeshVertex, shaders::kMeshFragment, "#define LIT 1\n") &&
             unlit_.Build("unlit", shaders::kMeshVertex, shaders::kMeshFragment) &&
             shadow_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment) &&
             particle_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment) &&
             vignette_.Build("vignette", shaders::kVignetteVertex, shaders::kVignetteFragment);
    if (!ready_) Log::Error("renderer: a shader failed to build; nothing will be drawn");

    streams_ = {MakeBuffer(), MakeBuffer(), MakeBuffer(), MakeBuffer()};
    // Corners in triangle strip order: four vertices give the two triangles of the square from -1
    // to 1.
    static constexpr float kQuad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, streams_.quad);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);

    shadowArray_ = MakeQuadArray(streams_.quad);
    // An attribute pointer remembers the buffer bound when it is set, so the instance buffer must
    // be bound before the pointers. Stream later refills the same buffer, which keeps these arrays
    // valid.
    glBindBuffer(GL_ARRAY_BUFFER, streams_.shadows);
    PointInstanceVec4(kInstanceModelAttribute, sizeof(ShadowInstance), offsetof(ShadowInstance, centerRadius));
    PointInstanceFloat(kInstanceColorAttribute, sizeof(ShadowInstance), offsetof(ShadowInstance, strength));

    particleArray_ = MakeQuadArray(streams_.quad);
    glBindBuffer(GL_ARRAY_BUFFER, streams_.particles);
    PointInstanceVec4(kInstanceModelAttribute, sizeof(ParticleInstance), offsetof(ParticleInstance, centerSize));
    PointInstanceVec4(kInstanceColorAttribute, sizeof(ParticleInstance), offsetof(ParticleInstance, color));

    glGenVertexArrays(1, &emptyArray_);
    glBindVertexArray(0);

    // The registry keeps this hook and may outlive the renderer. The weak pointer expires together
    // with self_, and the hook then returns false instead of reaching a destroyed renderer.
    offscreenHook_ = [weak = std::weak_ptr<GlRenderer*>(self_)](Camera& camera, RenderTexture& target) {
        const std::shared_ptr<GlRenderer*> alive = weak.lock();
        return alive && (*alive)->RenderToTexture(camera, target);
    };
}

GlRenderer::~GlRenderer() {
    const GLuint arrays[] = {shadowArray_, particleArray_, emptyArray_};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {streams_.meshInstances, streams_.shadows, streams_.particles, streams_.quad};
    glDeleteBuffers(4, buffers);
}

void GlRenderer::Render(World& world) { Render(world, FitScreenFrame(world.screenSize(), 0)); }

void GlRenderer::Render(World& world, const ScreenFrame& frame, float scale) {
    stats_ = {};
    RenderRegistry& registry = world.Get<RenderRegistry>();
    registry.SetOffscreenRender(offscreenHook_);
    meshes_.Purge();

    // Texture cameras come first, so that their pixels are from this frame by the time the screen
    // picture is drawn.
    for (Camera* camera : registry.cameras())
        if (camera->isActiveAndEnabled() && camera->targetTexture) DrawInto(*camera, *camera->targetTexture);

    const glm::ivec2 screen = frame.size;
    const auto clearBars = [&] {
        glViewport(0, 0, frame.window.x, frame.window.y);
        glClearColor(barColor.r, barColor.g, barColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    const auto drawPicture = [&](glm::ivec2 size) {
        if (Camera* camera = ScreenCamera(registry)) {
            DrawScene(registry, *camera, size);
        } else {
            // Without a camera the picture is plain grey, and the interface is still drawn over
            // it.
            glClearColor(0.2f, 0.2f, 0.22f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        DrawInterface(world, size);
    };
    // A 1280 by 720 frame at scale 0.75 is drawn at 960 by 540. Tiny scales still leave one pixel
    // each way.
    const glm::ivec2 drawn = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
    if (scale < 1 && drawn != screen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The bars go onto the window now, because the scaled picture later covers only the frame.
        clearBars();
        // If the offscreen target cannot be set up, control falls through and the picture is drawn
        // at full size.
        if (scaled_.Begin(drawn, offscreenSamples_)) {
            drawPicture(drawn);
            scaled_.DrawOnScreen(frame.origin, screen);
            return;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!frame.fillsWindow()) {
        // The bars first; then clears keep to the frame, which the scissor box holds them to.
        clearBars();
        glEnable(GL_SCISSOR_TEST);
        glScissor(frame.origin.x, frame.origin.y, screen.x, screen.y);
    }
    glViewport(frame.origin.x, frame.origin.y, screen.x, screen.y);
    drawPicture(screen);
    // Left on, the scissor box would also crop the offscreen pictures of the next frame.
    glDisable(GL_SCISSOR_TEST);
}

// Serves a single camera on demand, so the counts start afresh; Render calls DrawInto directly to
// keep its running totals.
bool GlRenderer::RenderToTexture(Camera& camera, RenderTexture& target) {
    stats_ = {};
    return DrawInto(camera, target);
}

bool GlRenderer::DrawInto(Camera& camera, RenderTexture& target) {
    // On failure the target's pixels stay as they were.
    if (!offscreen_.Begin({target.width, target.height}, offscreenSamples_)) return false;
    DrawScene(camera.world().Get<RenderRegistry>(), camera, {target.width, target.height});
    DrawInterface(camera.world(), {target.width, target.height});
    offscreen_.ReadPixels(target.rgba);
    return true;
}

void GlRenderer::DrawScene(RenderRegistry& registry, Camera& camera, glm::ivec2 size) {
    const glm::vec4 background = camera.backgroundColor;
    glClearColor(background.r, background.g, background.b, 1.0f);
    // glClear obeys the depth mask: with writes off, the depth of an earlier picture would survive
    // and hide parts of this one.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With a failed shader the picture is just the background colour; the callers still draw the
    // interface.
    if (!ready_) return;

    const Transform& eye = camera.transform();
    // A height of 0 would divide by zero, so the aspect falls back to 1.
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    const glm::mat4 viewProjection = camera.ProjectionAt(aspect) * camera.viewMatrix();
    drawList_.Build(registry, {eye.position(), eye.forward()}, groundHeight);
    SetSceneUniforms(registry, camera, viewProjection);
    Stream(streams_.meshInstances, drawList_.instances());

    const std::vector<MeshBatch>& batches = drawList_.batches();
    // The draw list puts opaque batches first, so one index splits the two passes; it equals the
    // batch count when nothing is transparent.
    std::size_t firstTransparent = 0;
    while (firstTransparent < batches.size() && !batches[firstTransparent].transparent) ++firstTransparent;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    DrawBatches(0, firstTransparent);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against the opaque depth but leave none of their own,
    // so they cannot hide what is drawn after them.
    glDepthMask(GL_FALSE);
    DrawShadows();
    DrawBatches(firstTransparent, batches.size());
    DrawParticles();
    // Comes last so that it darkens the whole scene, but not the interface, which is drawn
    // afterwards.
    DrawVignette(registry, camera);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void GlRenderer::SetSceneUniforms(RenderRegistry& registry, Camera& camera, const glm::mat4& viewProjection) {
    const LightValues light = SceneLight(registry);
    const Transform& eye = camera.transform();
    const glm::vec3 fogValues{fog.start, fog.end, fog.strength};
    // Uniform values belong to one program, so both mesh shaders need their own copy.
    for (const ShaderProgram* program : {&lit_, &unlit_}) {
        program->Use();
        program->Set("uViewProjection", viewProjection);
        program->Set("uCameraPosition", eye.position());
        program->Set("uFog", fogValues);
        // Fog takes the camera's background colour, made linear like the light colours.
        program->Set("uFogColor", ToLinear(glm::vec3(camera.backgroundColor)));
        program->Set("uLightDirection", light.towardLight);
        program->Set("uLightColor", ToLinear(light.color));
        program->Set("uSkyColor", ToLinear(light.sky));
        program->Set("uGroundColor", ToLinear(light.ground));
    }
    shadow_.Use();
    shadow_.Set("uViewProjection", viewProjection);
    shadow_.Set("uCameraPosition", eye.position());
    shadow_.Set("uFog", fogValues);
    shadow_.Set("uShadowColor", shadowColor);
    particle_.Use();
    particle_.Set("uViewProjection", viewProjection);
    particle_.Set("uCameraRight", eye.right());
    particle_.Set("uCameraUp", eye.up());
}

void GlRenderer::DrawBatches(std::size_t begin, std::size_t end) {
    // Starts empty on every call, because the passes in between bind other programs.
    const ShaderProgram* bound = nullptr;
    for (std::size_t i = begin; i < end; ++i) {
        const MeshBatch& batch = drawList_.batches()[i];
        const GpuMesh* gpu = meshes_.Get(batch.mesh);
        // A mesh without a GPU copy is skipped and not counted.
        if (!gpu) continue;
        const ShaderProgram* program = batch.shader == SurfaceShader::Unlit ? &unlit_ : &lit_;
        if (program != bound) {
            program->Use();
            bound = program;
        }
        // Meshes wind their front faces clockwise as the viewer sees them; a mirroring matrix turns that round.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        glBindVertexArray(gpu->vertexArray);
        // The instances of all batches share one buffer, so the attributes are pointed at this
        // batch's first one. The pointers are stored in the bound vertex array, and a mesh may
        // serve several batches, so this is repeated for each batch after the bind.
        PointMeshInstances(streams_.meshInstances, batch.first);
        const auto count = static_cast<GLsizei>(batch.count);
        glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
        stats_.drawCalls++;
        stats_.instances += count;
        // A mesh of 36 indices drawn 10 times counts as 12 * 10 = 120 triangles.
        stats_.triangles += static_cast<std::int64_t>(gpu->indexCount / 3) * count;
    }
}

void GlRenderer::DrawShadows() {
    const auto count = static_cast<GLsizei>(drawList_.shadows().size());
    if (count == 0) return;
    Stream(streams_.shadows, drawList_.shadows());
    shadow_.Use();
    // The last batch may have left either winding as the front face, so with culling on the quads
    // could vanish.
    glDisable(GL_CULL_FACE);
    // Pulled toward the viewer so the disc wins over the ground it lies on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(shadowArray_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The transparent batches that follow expect culling to be on.
    glEnable(GL_CULL_FACE);
    stats_.drawCalls++;
    stats_.instances += count;
    stats_.triangles += 2 * count;
}

void GlRenderer::DrawParticles() {
    const auto count = static_cast<GLsizei>(drawList_.particles().size());
    if (count == 0) return;
    Stream(streams_.particles, drawList_.particles());
    particle_.Use();
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleArray_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, count);
    glEnable(GL_CULL_FACE);
    stats_.drawCalls++;
    stats_.instances += count;
    stats_.triangles += 2 * count;
}

void GlRenderer::DrawVignette(RenderRegistry& registry, Camera& camera) {
    const float intensity = VignetteIntensity(registry, camera);
    if (intensity <= 0.0f) return;
    vignette_.Use();
    vignette_.Set("uIntensity", intensity);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Multiplies the picture by the shader's output: 1 leaves a pixel as it is, 0.5 halves it.
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    // The triangle has no vertex attributes, but core profile OpenGL still needs a vertex array
    // bound to draw.
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    stats_.drawCalls++;
    stats_.instances++;
    stats_.triangles++;
}

void GlRenderer::DrawInterface(World& world, glm::ivec2 size) {
    ui_.Draw(world, size);
    stats_.drawCalls += ui_.stats().drawCalls;
    stats_.triangles += 2 * ui_.stats().quads;
}

}  // namespace engine
