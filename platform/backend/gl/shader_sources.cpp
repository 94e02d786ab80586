/*
 * Holds the GLSL text of four vertex and fragment pairs, joined from string literals at compile
 * time. Each vertex stage hands its results to its fragment stage through variables of matching
 * name and type, so a change to one side needs the same change on the other. The helper macros are
 * spliced into the fragment stages that need them and undefined at the end.
 */
#include "platform/backend/gl/shader_sources.hpp"

namespace engine::shaders {

// A plain 2.2 power stands in for the sRGB curve: 0.5 becomes about 0.218 and returns to 0.5.
// Negative input is cut off because pow is undefined for it, and linear values above 1 clip on the
// way back.
#define HUEWARD_COLOR_SPACE                                           \
    "vec3 ToLinear(vec3 c) { return pow(max(c, 0.0), vec3(2.2)); }\n" \
    "vec3 ToDisplay(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }\n"

// Keep the start below the end, since smoothstep is undefined otherwise. With start 10, end 30 and
// strength 0.8, a point 20 away gets 0.8 * 0.5 = 0.4.
#define HUEWARD_FOG                                                                       \
    "uniform vec3 uCameraPosition;\n"                                                     \
    "uniform vec3 uFog;\n" /* start and end distance in scene units, strength 0-1 */      \
    "float FogAmount(vec3 world) {\n"                                                     \
    "    return uFog.z * smoothstep(uFog.x, uFog.y, distance(world, uCameraPosition));\n" \
    "}\n"

// The model matrix arrives as three rows, so each world coordinate is one dot product and the
// constant last row is left out. Normals need the inverse transpose to stay perpendicular under
// uneven scaling: a scale of (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0). Their length is not
// restored here but in the lit fragment stage.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aBlendPosition0;
layout(location = 3) in vec3 aBlendPosition1;
layout(location = 4) in vec3 aBlendPosition2;
layout(location = 5) in vec3 aBlendPosition3;
layout(location = 6) in vec3 aBlendNormal0;
layout(location = 7) in vec3 aBlendNormal1;
layout(location = 8) in vec3 aBlendNormal2;
layout(location = 9) in vec3 aBlendNormal3;
layout(location = 10) in vec4 iModel0;
layout(location = 11) in vec4 iModel1;
layout(location = 12) in vec4 iModel2;
layout(location = 13) in vec4 iColor;
layout(location = 14) in vec4 iEmission;
layout(location = 15) in vec4 iWeights;

uniform mat4 uViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;

void main() {
    vec3 position = aPosition + iWeights.x * aBlendPosition0 + iWeights.y * aBlendPosition1
                  + iWeights.z * aBlendPosition2 + iWeights.w * aBlendPosition3;
    vec3 normal = aNormal + iWeights.x * aBlendNormal0 + iWeights.y * aBlendNormal1
                + iWeights.z * aBlendNormal2 + iWeights.w * aBlendNormal3;
    vec4 local = vec4(position, 1.0);
    vWorldPosition = vec3(dot(iModel0, local), dot(iModel1, local), dot(iModel2, local));
    // Built from the rows, this is the transposed model matrix; its inverse carries normals.
    mat3 modelTransposed = mat3(iModel0.xyz, iModel1.xyz, iModel2.xyz);
    vNormal = inverse(modelTransposed) * normal;
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * vec4(vWorldPosition, 1.0);
}
)";

// The precision line precedes the helpers because fragment shaders have no default float
// precision. Diffuse light reaches zero at a cosine of -0.35, and a surface edge-on to the light
// still gets 0.35 / 1.35, about 0.26; this needs uLightDirection at unit length. Emission is added
// before the fog, so glowing surfaces fade with distance too.
const char* const kMeshFragment = "precision highp float;\n" HUEWARD_COLOR_SPACE HUEWARD_FOG R"(
uniform vec3 uLightDirection;  // toward the light
uniform vec3 uLightColor;      // linear, intensity included
uniform vec3 uSkyColor;        // linear
uniform vec3 uGroundColor;     // linear
uniform vec3 uFogColor;        // linear

in vec3 vWorldPosition;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;

out vec4 outColor;

void main() {
    vec3 albedo = ToLinear(vColor.rgb);
#ifdef LIT
    vec3 n = normalize(vNormal);
    // Wrapped diffuse keeps the side away from the light soft instead of black.
    float diffuse = clamp((dot(n, uLightDirection) + 0.35) / 1.35, 0.0, 1.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, 0.5 + 0.5 * n.y);
    vec3 toEye = normalize(uCameraPosition - vWorldPosition);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 color = albedo * (0.5 * ambient + 0.7 * diffuse * uLightColor) + 0.12 * rim * uSkyColor;
#else
    vec3 color = albedo;
#endif
    color += ToLinear(vEmission);
    color = mix(color, uFogColor, FogAmount(vWorldPosition));
    outColor = vec4(ToDisplay(color), vColor.a);
}
)";

// Lays the quad flat in the XZ plane. A corner coordinate of 1 lands one radius, the w of
// iCenterRadius, from the centre.
const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 10) in vec4 iCenterRadius;
layout(location = 13) in float iStrength;

uniform mat4 uViewProjection;

out vec2 vCorner;
out vec3 vWorldPosition;
out float vStrength;

void main() {
    vCorner = aCorner;
    vStrength = iStrength;
    vWorldPosition = iCenterRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * iCenterRadius.w;
    gl_Position = uViewProjection * vec4(vWorldPosition, 1.0);
}
)";

// Full strength up to 0.3 of the radius, half at 0.65, nothing from 1 on, which hides the quad's
// corners. Fog lowers the alpha instead of mixing in a colour, so distant shadows vanish.
const char* const kShadowFragment = "precision highp float;\n" HUEWARD_FOG R"(
uniform vec4 uShadowColor;  // display colour, alpha at the centre

in vec2 vCorner;
in vec3 vWorldPosition;
in float vStrength;

out vec4 outColor;

void main() {
    float fall = 1.0 - smoothstep(0.3, 1.0, length(vCorner));
    outColor = vec4(uShadowColor.rgb, uShadowColor.a * vStrength * fall * (1.0 - FogAmount(vWorldPosition)));
}
)";

// The w of iCenterSize is a full width, hence the 0.5: size 2 reaches 1 unit from the centre at
// corner coordinate 1, provided the camera axes have unit length.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 10) in vec4 iCenterSize;
layout(location = 13) in vec4 iColor;

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
out vec4 vColor;

void main() {
    vCorner = aCorner;
    vColor = iColor;
    vec3 world = iCenterSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * iCenterSize.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The core is mixed 35% toward white at the centre and about 9% at half radius. Past radius 1 that
// term grows again, but alpha is zero there.
const char* const kParticleFragment = R"(
precision highp float;

in vec2 vCorner;
in vec4 vColor;

out vec4 outColor;

void main() {
    float r = length(vCorner);
    float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
    // A brighter core makes a dot read as a spark.
    outColor = vec4(mix(vColor.rgb, vec3(1.0), 0.35 * (1.0 - r) * (1.0 - r)), alpha);
}
)";

// Needs no vertex buffer: vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), a triangle
// that covers the whole screen, with vUv running from 0 to 1 across the visible part.
const char* const kVignetteVertex = R"(
out vec2 vUv;

void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// The output is a factor, with 1 leaving the picture unchanged. The middle of a side is at 0.5 *
// 1.25 = 0.625, which gives an edge of about 0.72; the corners reach 1.
const char* const kVignetteFragment = R"(
precision highp float;

uniform float uIntensity;  // 0-1

in vec2 vUv;

out vec4 outColor;

void main() {
    float edge = smoothstep(0.3, 0.8, length(vUv - 0.5) * 1.25);
    outColor = vec4(vec3(1.0 - uIntensity * edge), 1.0);
}
)";

#undef HUEWARD_FOG
#undef HUEWARD_COLOR_SPACE

}  // namespace engine::shaders
