// GLSL ES 3.00 sources of the interface program, without their version line. One program draws every quad
// of the interface: shapes measured analytically in the fragment stage, glyphs from the font's distance
// atlas. Colours stay display values and blend as they are, as the interface was designed.
#pragma once

namespace engine::shaders {

extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
