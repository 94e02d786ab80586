#include "platform/path/spline_path.hpp"

#include "platform/core/log.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Chord sums over this many steps stay well within 0.1% of a segment's true length for road-like bends.
constexpr int kSamplesPerSegment = 16;
constexpr float kMinPointGap = 1e-4f;
constexpr glm::vec3 kWorldUp{0, 1, 0};

bool IsFinite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Knot spacing of the centripetal parameterisation: the square root of the chord length.
float KnotGap(glm::vec3 from, glm::vec3 to) { return std::sqrt(glm::length(to - from)); }

// length is the tangent's. A length found once is divided by where it is needed again: the same numbers as
// normalising anew, with fewer square roots on the path that every walker takes every frame.
PathSample Frame(glm::vec3 position, glm::vec3 tangent, float length) {
    PathSample s;
    s.position = position;
    if (length < 1e-6f) return s;
    s.forward = tangent / length;
    glm::vec3 right = glm::cross(kWorldUp, s.forward);
    float rightLength = glm::length(right);
    // Heading straight up or down there is no horizontal right; keep the world's +x as near as it can be.
    if (rightLength < 1e-4f) {
        right = glm::vec3(1, 0, 0) - s.forward * s.forward.x;
        rightLength = glm::length(right);
    }
    s.right = right * (1.0f / rightLength);
    const glm::vec3 up = glm::cross(s.forward, s.right);
    s.rotation = glm::normalize(glm::quat_cast(glm::mat3(s.right, up, s.forward)));
    return s;
}

}  // namespace

SplinePath::SplinePath(std::vector<glm::vec3> points, bool closed, std::string name)
    : points(std::move(points)), closed(closed), name(std::move(name)) {
    Rebuild();
}

std::string SplinePath::Where() const { return name.empty() ? "spline path" : "spline path '" + name + "'"; }

void SplinePath::Rebuild() {
    segments.clear();
    cumulative.clear();
    loop = false;
    lonePoint = glm::vec3(0);

    std::vector<glm::vec3> usable;
    usable.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = points[i];
        if (!IsFinite(p)) {
            Log::Warn(Where(), ": control point ", i, " is not a finite number; skipped");
        } else if (!usable.empty() && glm::length(p - usable.back()) < kMinPointGap) {
            Log::Warn(Where(), ": control point ", i, " repeats the point before it; skipped");
        } else {
            usable.push_back(p);
        }
    }
    if (closed && usable.size() > 1 && glm::length(usable.back() - usable.front()) < kMinPointGap) {
        Log::Warn(Where(), ": the last control point repeats the first on a closed path; skipped");
        usable.pop_back();
    }
    if (!usable.empty()) lonePoint = usable.front();
    if (usable.size() < 2) {
        Log::Warn(Where(), ": needs at least 2 distinct control points, has ", usable.size(), "; the path is empty");
        return;
    }
    loop = closed;
    if (loop && usable.size() < 3) {
        Log::Warn(Where(), ": a closed path needs at least 3 control points, has 2; treated as open");
        loop = false;
    }

    const int n = static_cast<int>(usable.size());
    const int count = loop ? n : n - 1;
    std::vector<float> gap(count);
    for (int i = 0; i < count; ++i) gap[i] = KnotGap(usable[i], usable[(i + 1) % n]);

    // Tangent at each point (per unit of knot), from the parabola through it and its neighbours. An open end takes the
    // same parabola's slope at the end point, so a bend keeps its curve right up to the ends.
    std::vector<glm::vec3> tangent(n);
    auto parabola = [&](int first, int at) {
        const int i0 = first, i1 = (first + 1) % n, i2 = (first + 2) % n;
        const float h0 = gap[i0], h1 = gap[i1];
        const glm::vec3 f01 = (usable[i1] - usable[i0]) / h0, f12 = (usable[i2] - usable[i1]) / h1;
        const glm::vec3 bend = (f12 - f01) / (h0 + h1);
        if (at == 0) return f01 - h0 * bend;
        if (at == 1) return f01 + h0 * bend;
        return f12 + h1 * bend;
    };
    if (n == 2) {
        tangent[0] = tangent[1] = (usable[1] - usable[0]) / gap[0];
    } else {
        for (int i = 0; i < n; ++i) {
            if (loop) tangent[i] = parabola((i + n - 1) % n, 1);
            else tangent[i] = i == 0 ? parabola(0, 0) : i == n - 1 ? parabola(n - 3, 2) : parabola(i - 1, 1);
        }
    }

    segments.reserve(count);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p1 = usable[i], p2 = usable[(i + 1) % n];
        const glm::vec3 m1 = gap[i] * tangent[i], m2 = gap[i] * tangent[(i + 1) % n];
        segments.push_back({p1, m1, 3.0f * (p2 - p1) - 2.0f * m1 - m2, 2.0f * (p1 - p2) + m1 + m2});
    }

    cumulative.reserve(segments.size() * kSamplesPerSegment + 1);
    cumulative.push_back(0.0);
    glm::vec3 previous = segments.front().Position(0);
    for (const Segment& s : segments) {
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const glm::vec3 p = s.Position(static_cast<float>(k) / kSamplesPerSegment);
            cumulative.push_back(cumulative.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

double SplinePath::Length() const { return cumulative.empty() ? 0.0 : cumulative.back(); }

double SplinePath::Travel(double fromPercent, float distance) const {
    const double length = Length();
    if (length <= 0.0) return fromPercent;
    if (!std::isfinite(fromPercent) || !std::isfinite(distance)) {
        Log::Warn(Where(), ": travel from ", fromPercent, " by ", distance, " is not a finite number; staying put");
        return std::isfinite(fromPercent) ? fromPercent : 0.0;
    }
    const double s = fromPercent * length + distance;
    if (!loop) return std::clamp(s / length, 0.0, 1.0);
    const double wrapped = s / length - std::floor(s / length);
    return wrapped < 1.0 ? wrapped : 0.0;
}

// Inlined into both lookups, so that the one without a kept span costs no more than it did.
[[gnu::always_inline]] inline PathSample SplinePath::FrameAt(double s, std::size_t k) const {
    // A straight-line guess within the table's short span, then one Newton step on the chord length from the
    // sample, which is how the table measured it.
    const double span = cumulative[k + 1] - cumulative[k];
    const double within = span > 0.0 ? std::clamp((s - cumulative[k]) / span, 0.0, 1.0) : 0.0;
    const Segment& seg = segments[k / kSamplesPerSegment];
    const float u0 = static_cast<float>(k % kSamplesPerSegment) / kSamplesPerSegment;
    float u = u0 + static_cast<float>(within) / kSamplesPerSegment;
    glm::vec3 tangent = seg.Tangent(u);
    const float speed = glm::length(tangent);
    if (speed > 1e-6f) {
        const double reached = cumulative[k] + glm::length(seg.Position(u) - seg.Position(u0));
        u = std::clamp(u - static_cast<float>((reached - s) / speed), u0, u0 + 1.0f / kSamplesPerSegment);
        tangent = seg.Tangent(u);
    }
    // A stalled tangent (a very tight turn) still points the way the curve runs there.
    float tangentLength = glm::length(tangent);
    if (tangentLength < 1e-6f) {
        tangent = seg.Position(std::min(u + 1e-3f, 1.0f)) - seg.Position(std::max(u - 1e-3f, 0.0f));
        tangentLength = glm::length(tangent);
    }
    return Frame(seg.Position(u), tangent, tangentLength);
}

double SplinePath::Settle(double percent) const {
    if (!std::isfinite(percent)) {
        Log::Warn(Where(), ": evaluated at ", percent, "; using the start");
        percent = 0.0;
    }
    return loop ? percent - std::floor(percent) : std::clamp(percent, 0.0, 1.0);
}

std::size_t SplinePath::SpanAt(double s) const {
    const auto after = std::upper_bound(cumulative.begin(), cumulative.end(), s);
    return std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(after - cumulative.begin() - 1, 0)),
                    cumulative.size() - 2);
}

PathSample SplinePath::Evaluate(double percent) const {
    const double length = Length();
    if (length <= 0.0) return Frame(lonePoint, {0, 0, 0}, 0);
    const double s = Settle(percent) * length;
    return FrameAt(s, SpanAt(s));
}

PathSample SplinePath::Evaluate(double percent, std::size_t& span) const {
    const double length = Length();
    if (length <= 0.0) return Frame(lonePoint, {0, 0, 0}, 0);
    const double s = Settle(percent) * length;
    // A walker moves on by less than a span a frame: its span or the next one holds s, as the search would find.
    const auto holds = [&](std::size_t k) {
        return k < cumulative.size() - 1 && cumulative[k] <= s && s < cumulative[k + 1];
    };
    if (!holds(span)) span = holds(span + 1) ? span + 1 : SpanAt(s);
    return FrameAt(s, span);
}

std::vector<PathSample> SplinePath::Sample(float spacing) const {
    if (!(spacing > 0.0f) || !std::isfinite(spacing)) {
        Log::Warn(Where(), ": sample spacing ", spacing, " must be a positive number; no samples");
        return {};
    }
    const double length = Length();
    if (length <= 0.0) return {Evaluate(0.0)};
    constexpr double maxSteps = 1e6;
    double steps = std::ceil(length / spacing);
    if (steps > maxSteps) {
        Log::Warn(Where(), ": sample spacing ", spacing, " over length ", length, " gives too many samples; using ",
                  maxSteps);
        steps = maxSteps;
    }
    const size_t count = static_cast<size_t>(std::max(steps, 1.0));
    std::vector<PathSample> samples;
    samples.reserve(count + 1);
    for (size_t i = 0; i <= count; ++i) {
        samples.push_back(Evaluate(static_cast<double>(i) / static_cast<double>(count)));
    }
    return samples;
}

}  // namespace engine
