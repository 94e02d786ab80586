// A path through control points that walkers travel by distance: the road of a level.
// Percent is the fraction of arc length (0 at the first point, 1 at the end), so equal steps in percent are equal
// distances on the ground.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// A frame on the path in the left-handed y-up convention: rotation maps +z to forward, +x to right, +y to up.
struct PathSample {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 right{1, 0, 0};
    glm::vec3 forward{0, 0, 1};
};

// Centripetal Catmull-Rom: passes through every point, no cusps or loops within a segment, so a road comes out as drawn.
class SplinePath {
public:
    std::vector<glm::vec3> points;  ///< control points in world space; call Rebuild after changing them
    bool closed = false;            ///< the last point joins the first
    std::string name;               ///< names the path in log messages

    SplinePath() = default;
    SplinePath(std::vector<glm::vec3> points, bool closed = false, std::string name = {});

    // Drops unusable points (non-finite, repeated) with a log line and builds the curve and its arc-length table.
    void Rebuild();

    double Length() const;
    // The percent reached by going distance (scene units; negative goes back) from fromPercent; an open path stops
    // at its ends, a closed one wraps. A path without length returns fromPercent.
    double Travel(double fromPercent, float distance) const;
    // The frame at a percent; a path without length gives its single point (or the origin) facing +z.
    PathSample Evaluate(double percent) const;
    // The same frame, for a walker that keeps span between calls: the arc-length table's span the last call found,
    // tried (and the one after it) before the table is searched. Any value is safe; 0 to begin with.
    PathSample Evaluate(double percent, std::size_t& span) const;
    // Four of those at once, side by side where the processor allows: the same frames and spans, to the bit.
    void EvaluateFour(const double (&percents)[4], std::size_t (&spans)[4], PathSample (&frames)[4]) const;
    // Frames from start to end, evenly spaced in arc length, no more than spacing apart;
    // both ends included (a closed path ends where it starts).
    std::vector<PathSample> Sample(float spacing) const;

private:
    // One span between two control points: p(u) = a + b u + c u^2 + d u^3, u in [0, 1].
    struct Segment {
        glm::vec3 a, b, c, d;
        glm::vec3 Position(float u) const { return a + u * (b + u * (c + u * d)); }
        glm::vec3 Tangent(float u) const { return b + u * (2.0f * c + 3.0f * u * d); }
    };

    std::vector<Segment> segments;
    std::vector<double> cumulative;  // arc length at evenly spaced parameters, a fixed number per segment
    glm::vec3 lonePoint{0, 0, 0};    // where a path without length stands
    bool loop = false;               // closed and long enough to close

    std::string Where() const;
    // The frame at s scene units along, in the table's span k.
    PathSample FrameAt(double s, std::size_t k) const;
    // The table's span that holds s: the last sample at or before it, never the final sample.
    std::size_t SpanAt(double s) const;
    // The kept span, the one after it, or the one the table search finds: the span that holds s.
    std::size_t KeptSpan(double s, std::size_t span) const;
    // percent within the path's ends (or wrapped once round a loop), finite; on a path with length.
    double Settle(double percent) const;
};

}  // namespace engine
