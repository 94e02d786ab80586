/*
 * Builds meshes from parameters and edits existing ones. Round shapes describe a profile that
 * Lathe turns about the y axis, while boxes, planes and ribbons supply their own vertex function;
 * both ways end in AddGrid, which appends vertices and outward-wound triangles. Sizes and segment
 * counts are corrected with a warning rather than rejected, and Finished computes the bounds last.
 * AddBlendShape and Append change a mesh in place, and leave it untouched when IsValid fails.
 */
#include "platform/render/procedural_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

#include "platform/core/log.hpp"

namespace engine {
namespace {

// Keeps grids small enough for int arithmetic: a box face has at most 1025 x 1025 = 1,050,625
// vertices.
constexpr int kMaxSegments = 1024;

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Asking a sphere for 2 longitude segments, with a minimum of 3, logs a warning and gives 3.
int Segments(const char* what, int value, int minimum) {
    const int clamped = std::clamp(value, minimum, kMaxSegments);
    if (clamped != value)
        Log::Warn(what, ": ", value, " segments is out of ", minimum, "..", kMaxSegments, "; using ", clamped);
    return clamped;
}

// A size of -2 becomes 2, and 0 stays 0 and gives a flattened shape. The negated test also warns
// about NaN, which a plain value <= 0 would let through.
float Size(const char* what, float value) {
    if (!(value > 0.0f)) Log::Warn(what, ": size ", value, " should be above 0; using ", std::fabs(value));
    return std::fabs(value);
}

Mesh Named(const char* name) {
    Mesh mesh;
    mesh.name = name;
    return mesh;
}

Mesh Finished(Mesh mesh) {
    mesh.RecalculateBounds();
    return mesh;
}

// A (columns + 1) x (rows + 1) vertex grid. cross(d/dcolumn, d/drow) must point outward; triangles that
// collapse (at a pole or an apex) are left out.
template <class VertexAt>
void AddGrid(Mesh& mesh, int columns, int rows, VertexAt vertexAt) {
    // Taken before any vertex is added, so that a second grid in the same mesh, such as a
    // cylinder's side after its bottom, indexes its own vertices.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const Vertex v = vertexAt(c, r);
            mesh.positions.push_back(v.position);
            mesh.normals.push_back(v.normal);
            mesh.uvs.push_back(v.uv);
        }
    }
    // Vertices are stored row by row: with 4 columns, column 1 of row 2 is 2 * 5 + 1 = 11 past the
    // base.
    auto index = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * (columns + 1) + c); };
    auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = mesh.positions;
        // The comparison is exact, so points meant to coincide must be computed to identical
        // values. At a pole one triangle of each cell goes and the other stays.
        if (p[a] == p[b] || p[b] == p[c] || p[a] == p[c]) return;
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Both halves of the cell share the diagonal from (c, r) to (c + 1, r + 1) and turn
            // from the column direction towards the row direction, which gives them the same
            // facing.
            triangle(index(c, r), index(c + 1, r), index(c + 1, r + 1));
            triangle(index(c, r), index(c + 1, r + 1), index(c, r + 1));
        }
    }
}

// A point of a profile in the half plane (distance from the y axis, y), with its normal in that plane.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
};

// Turns a profile about y. The outward side must lie to the right of the profile's direction in the
// (radius, y) plane, as for a profile that climbs the outside of a body from its bottom to its top.
// A flat profile gets uvs from x and z; others wrap u around and run v along the profile.
void Lathe(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments, bool flat = false) {
    // Distance travelled along the profile up to each point, so that v follows real length rather
    // than the point number. The profile must have at least one point, because back() is read
    // below.
    std::vector<float> along(profile.size(), 0.0f);
    for (std::size_t i = 1; i < profile.size(); ++i)
        along[i] = along[i - 1] + glm::length(glm::vec2(profile[i].radius - profile[i - 1].radius,
                                                        profile[i].y - profile[i - 1].y));
    float maxRadius = 0.0f;
    for (const ProfilePoint& p : profile) maxRadius = std::max(maxRadius, p.radius);
    // A profile whose points all coincide has length 0; dividing by 1 instead keeps v at 0.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    const int rows = static_cast<int>(profile.size()) - 1;
    AddGrid(mesh, segments, rows, [&](int c, int r) {
        // The seam column repeats column 0 exactly, so the surface closes without a crack.
        const float angle = glm::two_pi<float>() * static_cast<float>(c % segments) / static_cast<float>(segments);
        const float s = std::sin(angle);
        const float k = std::cos(angle);
        const ProfilePoint& p = profile[static_cast<std::size_t>(r)];
        Vertex v;
        // Angle 0 points along +z and a quarter turn along +x.
        v.position = {p.radius * s, p.y, p.radius * k};
        v.normal = glm::normalize(glm::vec3(p.normal.x * s, p.normal.y, p.normal.x * k));
        // Maps the disc's bounding square to 0..1: with radius 2, x = -2 gives u = 0 and x = 2
        // gives u = 1. The wrapped case uses c without the modulo, so the seam column gets u = 1
        // where column 0 has 0.
        if (flat && maxRadius > 0.0f)
            v.uv = glm::vec2(v.position.x, v.position.z) / (2.0f * maxRadius) + 0.5f;
        else
            v.uv = {static_cast<float>(c) / static_cast<float>(segments), along[static_cast<std::size_t>(r)] / total};
        return v;
    });
}

// Points of a quarter circle of radius r about (0, centreY), from angle `from` to `to` (radians from the
// equator, up positive), in `steps` steps. Points on the axis sit exactly on it.
void AddArc(std::vector<ProfilePoint>& profile, float r, float centreY, float from, float to, int steps,
            bool skipFirst) {
    // skipFirst leaves out the starting point when the profile already ends there.
    for (int i = skipFirst ? 1 : 0; i <= steps; ++i) {
        const float phi = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        glm::vec2 n{std::cos(phi), std::sin(phi)};
        // The cosine of a float half pi is not exactly 0. Without this snap a pole would be a tiny
        // ring, and AddGrid would keep its sliver triangles.
        if (std::fabs(std::fabs(phi) - glm::half_pi<float>()) < 1e-6f) n = {0.0f, phi > 0.0f ? 1.0f : -1.0f};
        profile.push_back({r * n.x, centreY + r * n.y, n});
    }
}

// Takes a vector of about unit length and crosses it with whichever of y and x is not nearly
// parallel to it, so the result is not near zero. The result is not normalized.
glm::vec3 Perpendicular(glm::vec3 v) {
    const glm::vec3 other = std::fabs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::cross(v, other);
}

}  // namespace

// Every face has its own vertices, so edges stay sharp: one segment gives 6 x 4 = 24 vertices and
// 12 triangles.
Mesh ProceduralMesh::Box(glm::vec3 size, int segments) {
    size = {Size("Box", size.x), Size("Box", size.y), Size("Box", size.z)};
    segments = Segments("Box", segments, 1);
    // Each face: its normal and the axis that runs up it; the other axis is cross(up, normal).
    struct Face {
        glm::vec3 normal;
        glm::vec3 up;
    };
    static constexpr Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}},
    };
    Mesh mesh = Named("Box");
    const float step = 1.0f / static_cast<float>(segments);
    for (const Face& face : faces) {
        // With this choice cross(across, up) equals the normal, as AddGrid needs. For normal +x
        // and up +y, across is -z.
        const glm::vec3 across = glm::cross(face.up, face.normal);
        AddGrid(mesh, segments, segments, [&](int c, int r) {
            const glm::vec2 uv{static_cast<float>(c) * step, static_cast<float>(r) * step};
            // The point lies on a unit cube about the origin and is scaled afterwards. Scaling
            // along the axes leaves the face normals right.
            const glm::vec3 unit = face.normal * 0.5f + across * (uv.x - 0.5f) + face.up * (uv.y - 0.5f);
            return Vertex{unit * size, face.normal, uv};
        });
    }
    return Finished(std::move(mesh));
}

Mesh ProceduralMesh::Sphere(float radius, int longitudeSegments, int latitudeSegments) {
    radius = Size("Sphere", radius);
    longitudeSegments = Segments("Sphere", longitudeSegments, 3);
    // At least 2, because a single step would join pole to pole and every triangle would collapse.
    latitudeSegments = Segments("Sphere", latitudeSegments, 2);
    std::vector<ProfilePoint> profile;
    // Runs from the bottom pole to the top one, which puts the outside on the right as Lathe
    // requires.
    AddArc(profile, radius, 0.0f, -glm::half_pi<float>(), glm::half_pi<float>(), latitudeSegments, false);
    Mesh mesh = Named("Sphere");
    Lathe(mesh, profile, longitudeSegments);
    return Finished(std::move(mesh));
}

Mesh ProceduralMesh::Capsule(float radius, float height, int longitudeSegments, int capSegments) {
    radius = Size("Capsule", radius);
    // Height includes both caps, so it cannot be less than the diameter; at that limit the capsule
    // is a sphere.
    height = std::max(Size("Capsule", height), 2.0f * radius);
    longitudeSegments = Segments("Capsule", longitudeSegments, 3);
    capSegments = Segments("Capsule", capSegments, 1);
    // Distance of each cap's centre from the origin: radius 0.5 and height 2 give 0.5, and the top
    // lies at 0.5 + 0.5 = 1.
    const float centre = height * 0.5f - radius;
    std::vector<ProfilePoint> profile;
    AddArc(profile, radius, -centre, -glm::half_pi<float>(), 0.0f, capSegments, false);
    // The two equator points, one from each arc, form the straight wall between the caps. When the
    // centres coincide they would be the same point, so the second is skipped.
    AddArc(profile, radius, centre, 0.0f, glm::half_pi<float>(), capSegments, centre == 0.0f);
    Mesh mesh = Named("Capsule");
    Lathe(mesh, profile, longitudeSegments);
    return Finished(std::move(mesh));
}

Mesh ProceduralMesh::Cylinder(float radius, float height, int segments) {
    radius = Size("Cylinder", radius);
    const float half = Size("Cylinder", height) * 0.5f;
    segments = Segments("Cylinder", segments, 3);
    Mesh mesh = Named("Cylinder");
    // Bottom, side and top are separate lathes, so the rims have two normals and look sharp. The
    // bottom runs outwards and the top inwards, which keeps the outer side to the right of each
    // profile.
    Lathe(mesh, {{0.0f, -half, {0, -1}}, {radius, -half, {0, -1}}}, segments, true);
    Lathe(mesh, {{radius, -half, {1, 0}}, {radius, half, {1, 0}}}, segments);
    Lathe(mesh, {{radius, half, {0, 1}}, {0.0f, half, {0, 1}}}, segments, true);
    return Finished(std::move(mesh));
}

Mesh ProceduralMesh::Cone(float radius, float height, int segments) {
    radius = Size("Cone", radius);
    height = Size("Cone", height);
    segments = Segments("Cone", segments, 3);
    const float half = height * 0.5f;
    // The normal is perpendicular to the slope (-radius, height): radius 3 and height 4 give (0.8,
    // 0.6). The fallback avoids normalizing a zero vector when both are 0.
    const glm::vec2 side = height > 0.0f || radius > 0.0f ? glm::normalize(glm::vec2(height, radius)) : glm::vec2(1, 0);
    Mesh mesh = Named("Cone");
    Lathe(mesh, {{0.0f, -half, {0, -1}}, {radius, -half, {0, -1}}}, segments, true);
    // The apex is repeated for each column, so each copy keeps the normal of its own direction.
    Lathe(mesh, {{radius, -half, side}, {0.0f, half, side}}, segments);
    return Finished(std::move(mesh));
}

Mesh ProceduralMesh::Disc(float radius, int segments) {
    radius = Size("Disc", radius);
    segments = Segments("Disc", segments, 3);
    Mesh mesh = Named("Disc");
    // Going from rim to centre makes the single face look up; the other order would turn its
    // winding down.
    Lathe(mesh, {{radius, 0.0f, {0, 1}}, {0.0f, 0.0f, {0, 1}}}, segments, true);
    return Finished(std::move(mesh));
}

Mesh ProceduralMesh::Plane(glm::vec2 size, int xSegments, int zSegments) {
    size = {Size("Plane", size.x), Size("Plane", size.y)};
    xSegments = Segments("Plane", xSegments, 1);
    zSegments = Segments("Plane", zSegments, 1);
    Mesh mesh = Named("Plane");
    // Columns run along z and rows along x, so that cross(z, x) = +y faces up.
    AddGrid(mesh, zSegments, xSegments, [&](int c, int r) {
        // u follows x and v follows z, although rows and columns are swapped; size.y is the depth
        // along z.
        const glm::vec2 uv{static_cast<float>(r) / static_cast<float>(xSegments),
                           static_cast<float>(c) / static_cast<float>(zSegments)};
        return Vertex{{(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y}, {0, 1, 0}, uv};
    });
    return Finished(std::move(mesh));
}

Mesh ProceduralMesh::Ribbon(const std::vector<RibbonFrame>& frames, float width) {
    const float half = Size("Ribbon", width) * 0.5f;
    struct Kept {
        glm::vec3 position;
        glm::vec3 right;
    };
    std::vector<Kept> kept;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const RibbonFrame& f = frames[i];
        // Checked first, since normalizing a zero vector below would give NaN.
        if (glm::length(f.right) < 1e-6f) {
            Log::Warn("ribbon: frame ", i, " has no right vector; skipped");
            continue;
        }
        // Compares with the last kept frame, so a run of equal positions shrinks to its first
        // usable frame.
        if (!kept.empty() && glm::length(f.position - kept.back().position) < 1e-6f) {
            Log::Warn("ribbon: frame ", i, " repeats the position of the frame before; skipped");
            continue;
        }
        kept.push_back({f.position, glm::normalize(f.right)});
    }
    Mesh mesh = Named("Ribbon");
    if (kept.size() < 2) {
        Log::Warn("ribbon: needs two distinct frames, got ", kept.size());
        // Too few frames give a named mesh without vertices, not a failure.
        return mesh;
    }
    const std::size_t last = kept.size() - 1;
    std::vector<glm::vec3> normals(kept.size());
    std::vector<float> along(kept.size(), 0.0f);
    for (std::size_t i = 0; i <= last; ++i) {
        // Inner frames take the direction from the previous to the next neighbour, which smooths
        // bends; the two ends use their single neighbour. If the path turns straight back, the
        // neighbours can coincide and the tangent is zero, which the fallback below also handles.
        const glm::vec3 tangent = kept[std::min(i + 1, last)].position - kept[i == 0 ? 0 : i - 1].position;
        glm::vec3 n = glm::cross(tangent, kept[i].right);
        // A path that runs along its own right vector has no defined up; keep the last one.
        if (glm::length(n) < 1e-6f) n = i > 0 ? normals[i - 1] : Perpendicular(kept[i].right);
        normals[i] = glm::normalize(n);
        // Length is kept in scene units and not scaled to 0..1, so v reaches 5 on a ribbon 5 units
        // long and a texture is not stretched with the path.
        if (i > 0) along[i] = along[i - 1] + glm::length(kept[i].position - kept[i - 1].position);
    }
    // Columns run along the path and rows from left to right: cross(forward, right) faces up.
    AddGrid(mesh, static_cast<int>(last), 1, [&](int c, int r) {
        const auto i = static_cast<std::size_t>(c);
        const float side = r == 0 ? -half : half;
        return Vertex{kept[i].position + kept[i].right * side, normals[i], {static_cast<float>(r), along[i]}};
    });
    return Finished(std::move(mesh));
}

// Samples offset seven times per vertex: six times around it for the slope and once at the vertex
// itself. The function must therefore also accept points slightly off the surface.
void ProceduralMesh::AddBlendShape(Mesh& mesh, std::string name, const std::function<glm::vec3(glm::vec3)>& offset) {
    if (!mesh.IsValid()) {
        Log::Error("mesh ", mesh.name, " is damaged; blend shape ", name, " not added");
        return;
    }
    // Measured from the base positions, as mesh.bounds may be out of date or enlarged by other
    // shapes.
    glm::vec3 low{0.0f}, high{0.0f};
    if (!mesh.positions.empty()) low = high = mesh.positions[0];
    for (const glm::vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The step for the slope of the offset, small against the mesh.
    const float h = std::max(glm::length(high - low), 1e-3f) * 1e-3f;
    BlendShape shape;
    shape.name = std::move(name);
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        const glm::vec3 p = mesh.positions[v];
        const glm::vec3 n = mesh.normals[v];
        // The deformed point is p + offset(p), so its derivative starts as the identity and each
        // axis adds a column of the offset's slope. For offset(p) = p the matrix becomes 2 on the
        // diagonal, and the normals do not turn.
        glm::mat3 jacobian(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            glm::vec3 e{0.0f};
            e[axis] = h;
            jacobian[axis] += (offset(p + e) - offset(p - e)) / (2.0f * h);
        }
        // Kept unchanged where the deformation is nearly flat and the matrix has no usable
        // inverse.
        glm::vec3 bent = n;
        // A surface bends its normals by the inverse transpose of its stretch.
        if (std::fabs(glm::determinant(jacobian)) > 1e-6f)
            bent = glm::normalize(glm::transpose(glm::inverse(jacobian)) * n);
        shape.positionOffsets.push_back(offset(p));
        // Stored as a difference, so that adding it at weight 100 yields the bent normal.
        shape.normalOffsets.push_back(bent - n);
    }
    const int existing = mesh.BlendShapeIndex(shape.name);
    if (existing >= 0) {
        Log::Warn("mesh ", mesh.name, " already has blend shape ", shape.name, "; replaced");
        // Replacing in place keeps the index, so renderers' weights still refer to the same name.
        mesh.blendShapes[static_cast<std::size_t>(existing)] = std::move(shape);
    } else {
        mesh.blendShapes.push_back(std::move(shape));
    }
    mesh.RecalculateBounds();
}

void ProceduralMesh::Append(Mesh& into, const Mesh& part, const glm::mat4& transform) {
    // Appending a mesh to itself would read arrays while they grow, so a copy serves as the
    // source.
    if (&into == &part) {
        const Mesh copy = part;
        Append(into, copy, transform);
        return;
    }
    // The loops below index normals and offsets by vertex without checks and read indices in
    // threes, so both meshes must pass.
    if (!part.IsValid() || !into.IsValid()) {
        Log::Error("mesh ", part.name, " not appended to ", into.name, ": one of them is damaged");
        return;
    }
    // Only rotation, scale and shear; offsets and normals must not pick up the translation.
    const glm::mat3 linear(transform);
    const float determinant = glm::determinant(linear);
    if (std::fabs(determinant) < 1e-12f) {
        Log::Error("mesh ", part.name, " not appended to ", into.name, ": its transform flattens it");
        return;
    }
    // Keeps normals perpendicular under uneven scale: with a scale of (2, 1, 1) a normal's x is
    // halved before normalizing.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    const std::size_t before = into.positions.size();
    const auto base = static_cast<std::uint32_t>(before);

    auto turnNormal = [&](glm::vec3 n) { return glm::normalize(normalMatrix * n); };
    for (std::size_t v = 0; v < part.positions.size(); ++v) {
        into.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[v], 1.0f)));
        into.normals.push_back(turnNormal(part.normals[v]));
    }
    if (!part.uvs.empty() || !into.uvs.empty()) {
        // If only one mesh has uvs, the other's vertices get (0, 0), which keeps the array at one
        // entry per vertex.
        into.uvs.resize(before, glm::vec2(0.0f));
        if (part.uvs.empty())
            into.uvs.resize(into.positions.size(), glm::vec2(0.0f));
        else
            into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    }
    // A mirror turns the winding inside out; swapping two corners turns it back.
    const bool mirrored = determinant < 0.0f;
    for (std::size_t i = 0; i < part.indices.size(); i += 3) {
        const std::uint32_t a = part.indices[i] + base, b = part.indices[i + 1] + base, c = part.indices[i + 2] + base;
        if (mirrored)
            into.indices.insert(into.indices.end(), {a, c, b});
        else
            into.indices.insert(into.indices.end(), {a, b, c});
    }

    // Shapes new to the target start with zero offsets for its old vertices. The next loop then
    // adds one entry per new vertex to every shape, including those the part lacks, so all of them
    // match the new vertex count.
    for (const BlendShape& shape : part.blendShapes) {
        if (into.BlendShapeIndex(shape.name) >= 0) continue;
        into.blendShapes.push_back({shape.name, std::vector<glm::vec3>(before, glm::vec3(0.0f)),
                                    std::vector<glm::vec3>(before, glm::vec3(0.0f))});
    }
    for (BlendShape& shape : into.blendShapes) {
        const int source = part.BlendShapeIndex(shape.name);
        for (std::size_t v = 0; v < part.positions.size(); ++v) {
            glm::vec3 dp{0.0f}, dn{0.0f};
            if (source >= 0) {
                const BlendShape& from = part.blendShapes[static_cast<std::size_t>(source)];
                const glm::vec3 n = part.normals[v];
                dp = linear * from.positionOffsets[v];
                const glm::vec3 shifted = n + from.normalOffsets[v];
                // The difference is taken after both normals are transformed, so full weight lands
                // on the transformed target normal. A target normal near zero has no direction and
                // leaves the offset at 0.
                if (glm::length(shifted) > 1e-6f) dn = turnNormal(shifted) - turnNormal(n);
            }
            shape.positionOffsets.push_back(dp);
            shape.normalOffsets.push_back(dn);
        }
    }
    into.RecalculateBounds();
}

}  // namespace engine
