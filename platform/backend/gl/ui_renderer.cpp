/*
 * Turns the quads that UiDrawList lays out into one indexed draw. The constructor sets up what
 * stays the same between frames: the atlas texture, the vertex layout kept in a vertex array, and
 * two uniforms that decode the font's distances. Draw then rebuilds the list, lets Upload stream
 * the corners and sets the state for blending flat quads. The index buffer is kept across frames,
 * because its pattern depends on the number of quads alone.
 */
#include "platform/backend/gl/ui_renderer.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/backend/gl/ui_shaders.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/font/font.hpp"

namespace engine {
namespace {

void PointAttribute(GLuint location, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

UiRenderer::UiRenderer() {
    ready_ = program_.Build("interface", shaders::kUiVertex, shaders::kUiFragment);
    if (!ready_) Log::Error("interface renderer: the shader failed to build; the interface will not be drawn");

    const FontAtlas& font = InterfaceFont();
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Atlas rows are packed one byte a pixel; GL's default alignment of 4 would expect padding
    // after rows whose width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width, font.height, 0, GL_RED, GL_UNSIGNED_BYTE, font.pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    PointAttribute(0, 2, offsetof(UiVertex, position));
    PointAttribute(1, 2, offsetof(UiVertex, local));
    PointAttribute(2, 4, offsetof(UiVertex, color));
    PointAttribute(3, 4, offsetof(UiVertex, shape));
    PointAttribute(4, 2, offsetof(UiVertex, halfSize));
    // The index buffer binding is stored in the vertex array, so it must be made before the array
    // is unbound; binding the array later brings it back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);

    program_.Use();
    // The baker writes 128 at the outline and 128 / padding per pixel of distance.
    program_.Set("uEdge", 128.0f / 255.0f);
    // With a padding of 8, say, a byte of 144 gives (144 - 128) / 255 * 255 * 8 / 128 = 1 atlas
    // pixel inside the outline.
    program_.Set("uDistanceScale", 255.0f * static_cast<float>(font.padding) / 128.0f);
}

UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vertexArray_);
    const GLuint buffers[] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    glDeleteTextures(1, &atlas_);
}

void UiRenderer::Draw(World& world, glm::ivec2 size) {
    stats_ = {};
    drawList_.Build(world, size);
    stats_.quads = static_cast<int>(drawList_.quadCount());
    if (!ready_ || stats_.quads == 0) return;

    Upload();
    program_.Use();
    program_.Set("uTargetSize", glm::vec2(size));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha adds up as coverage: half-transparent
    // over opaque gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, stats_.quads * 6, GL_UNSIGNED_INT, nullptr);
    stats_.drawCalls++;

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

// Streams this frame's corners, and grows the shared quad indices when there are more quads than ever.
void UiRenderer::Upload() {
    glBindVertexArray(vertexArray_);
    const std::vector<UiVertex>& vertices = drawList_.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    const std::size_t quads = drawList_.quadCount();
    if (quads <= indexedQuads_) return;
    // At least doubling makes rewrites rare: room for 100 quads becomes room for 200 when 101
    // arrive.
    indexedQuads_ = std::max<std::size_t>(quads, indexedQuads_ * 2);
    std::vector<GLuint> indices;
    indices.reserve(indexedQuads_ * 6);
    // Corners 1 and 2 form the diagonal both triangles share; the second quad gets 4, 5, 6, 6, 5,
    // 7.
    for (GLuint first = 0; first < indexedQuads_ * 4; first += 4)
        for (const GLuint corner : {0u, 1u, 2u, 2u, 1u, 3u}) indices.push_back(first + corner);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
}

}  // namespace engine
