/*
 * Turns each quad into antialiased coverage: the vertex stage passes the corner's data through,
 * and the fragment stage measures a distance at the pixel and scales only the alpha by it, leaving
 * the colour unpremultiplied. The kind arrives as a float, so it is tested against halves: 3
 * passes "< 3.5" and becomes a triangle. A shape's distance is joined with FillClip by max, which
 * keeps only the area inside both. With a half width of 40 and a fill of 0.25 from the left, the
 * clip is p.x + 20, so x from -40 to -20 stays, a quarter of the 80.
 */
#include "platform/backend/gl/ui_shaders.hpp"

namespace engine::shaders {

// Maps target pixels to clip space: on a 1080 by 1920 target, (540, 480) becomes (0, -0.5). Both
// spaces have their origin side at the bottom, so y is not flipped. The vertex array must use
// these same attribute locations. Shape and half size are flat, taken from one vertex of each
// triangle, so all four corners of a quad must carry equal values. With w fixed at 1, local
// coordinates vary linearly across the quad, which the fragment stage's derivatives rely on for
// the edge width.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aHalfSize;

uniform vec2 uTargetSize;  // pixels

out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec2 vHalfSize;

void main() {
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vHalfSize = aHalfSize;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The quad kinds match UiQuadKind: 0 glyph, 1 box, 2 ellipse, 3 triangle, 4 ring, 5 cross. Distances are signed,
// negative inside, in the element's own units; one screen pixel of them is the antialiased edge.
const char* const kUiFragment = R"(
precision highp float;

uniform sampler2D uAtlas;
uniform float uEdge;           // the atlas value of a glyph's outline, 0-1
uniform float uDistanceScale;  // atlas pixels of distance per unit of atlas value

in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;  // kind, corner radius, ring or bar width (own units; a glyph's growth, atlas pixels), fill
                      // method, fill amount
flat in vec2 vHalfSize;

out vec4 outColor;

const float kTau = 6.28318531;

float Box(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

// Close to the true distance near the outline, which is all the edge needs.
float Ellipse(vec2 p, vec2 b) {
    float k0 = length(p / b);
    float k1 = length(p / (b * b));
    return k1 > 0.0 ? k0 * (k0 - 1.0) / k1 : -min(b.x, b.y);
}

// Apex at the top centre, base along the bottom edge.
float Triangle(vec2 p, vec2 b) {
    vec2 side = normalize(vec2(2.0 * b.y, b.x));
    p.x = abs(p.x);
    return max(-b.y - p.y, dot(p - vec2(0.0, b.y), side));
}

// Two round-ended bars of width w along the diagonals, each as long as the shorter side.
float Cross(vec2 p, vec2 b, float w) {
    vec2 q = abs(vec2(p.x + p.y, p.x - p.y)) * 0.70710678;
    float reach = min(b.x, b.y) - 0.5 * w;
    float along = max(q.x, q.y);
    float across = min(q.x, q.y);
    return length(vec2(max(along - reach, 0.0), across)) - 0.5 * w;
}

// Outside the uncovered part of the fill: from the left, from the bottom, or clockwise from the top.
float FillClip(vec2 p, vec2 b, float method, float amount) {
    if (amount >= 1.0) return -1e9;
    if (method < 0.5) return p.x - (2.0 * amount - 1.0) * b.x;
    if (method < 1.5) return p.y - (2.0 * amount - 1.0) * b.y;
    float angle = atan(p.x, p.y);
    if (angle < 0.0) angle += kTau;
    float end = amount * kTau;
    float r = length(p);
    if (angle <= end) return -min(angle, end - angle) * r;
    return min(angle - end, kTau - angle) * r;
}

void main() {
    vec2 dx = dFdx(vLocal);
    vec2 dy = dFdy(vLocal);
    float kind = vShape.x;
    float coverage;
    if (kind < 0.5) {
        vec2 texels = vec2(textureSize(uAtlas, 0));
        float perPixel = max(0.5 * (length(dx * texels) + length(dy * texels)), 1e-4);
        float inside = (texture(uAtlas, vLocal).r - uEdge) * uDistanceScale + vShape.y;
        coverage = clamp(inside / perPixel + 0.5, 0.0, 1.0);
    } else {
        vec2 b = vHalfSize;
        float d;
        if (kind < 1.5) {
            d = Box(vLocal, b, vShape.y);
        } else if (kind < 2.5) {
            d = Ellipse(vLocal, b);
        } else if (kind < 3.5) {
            d = Triangle(vLocal, b);
        } else if (kind < 4.5) {
            float band = 0.5 * vShape.y;
            d = abs(Ellipse(vLocal, b) + band) - band;
        } else {
            d = Cross(vLocal, b, vShape.y);
        }
        d = max(d, FillClip(vLocal, b, vShape.z, vShape.w));
        float perPixel = max(0.5 * (length(dx) + length(dy)), 1e-6);
        coverage = clamp(0.5 - d / perPixel, 0.0, 1.0);
    }
    outColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace engine::shaders
