// GLSL ES 3.00 sources of the renderer's programs, without their version line. Colours arrive as display
// (sRGB) values, lighting and fog run in linear light, and the result is encoded back for the screen.
#pragma once

namespace engine::shaders {

// Mesh instances; compiled with "#define LIT 1" for the lit surface, without it for the unlit one.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Soft round contact shadows: a ground-aligned quad per instance.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Particles: camera-facing round dots.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// A full-screen triangle that darkens the edges, drawn with multiplying blending.
extern const char* const kVignetteVertex;
extern const char* const kVignetteFragment;

}  // namespace engine::shaders
