/*
 * Turns control points into cubic segments and a table of arc lengths, then answers lookups by
 * distance from them. Rebuild fills segments, cumulative, lonePoint and loop together, and the
 * const lookups only read them. A lookup settles the percent, scales it to a distance s, finds the
 * table span that holds s, solves for the segment's parameter u there and builds a frame from
 * position and tangent. EvaluateFour runs the same steps in four SSE lanes and hands unusual lanes
 * back to the scalar code, so the two must be changed together, down to the order of the sums.
 */
#include "platform/path/spline_path.hpp"

#include "platform/core/log.hpp"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Chord sums over this many steps stay well within 0.1% of a segment's true length for road-like bends.
constexpr int kSamplesPerSegment = 16;
// Also keeps the divisors in Rebuild away from zero: points 1e-4 apart still have a knot gap of
// 0.01.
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
    // Without a direction the defaults stand: no rotation, right along +x and forward along +z.
    if (length < 1e-6f) return s;
    s.forward = tangent / length;
    glm::vec3 right = glm::cross(kWorldUp, s.forward);
    float rightLength = glm::length(right);
    // Heading straight up or down there is no horizontal right; keep the world's +x as near as it can be.
    if (rightLength < 1e-4f) {
        // Takes away the part of +x that lies along forward, which leaves a vector square to it.
        // For forward (0, 1, 0) nothing is taken away and right is (1, 0, 0).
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

// Everything derived is cleared first, so that the early return for too few points leaves an empty
// table. Length is then 0, and the lookups take that as the sign of a path without length.
void SplinePath::Rebuild() {
    segments.clear();
    cumulative.clear();
    loop = false;
    lonePoint = glm::vec3(0);

    std::vector<glm::vec3> usable;
    usable.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 p = points[i];
        // Each point is compared with the last one kept, not with the one before it in the list:
        // for A, NaN, A the second A is dropped too, since it would follow the first directly.
        if (!IsFinite(p)) {
            Log::Warn(Where(), ": control point ", i, " is not a finite number; skipped");
        } else if (!usable.empty() && glm::length(p - usable.back()) < kMinPointGap) {
            Log::Warn(Where(), ": control point ", i, " repeats the point before it; skipped");
        } else {
            usable.push_back(p);
        }
    }
    // On a closed path the last point is joined to the first, so a repeat there would give a
    // closing segment of no length and a knot gap near zero to divide by.
    if (closed && usable.size() > 1 && glm::length(usable.back() - usable.front()) < kMinPointGap) {
        Log::Warn(Where(), ": the last control point repeats the first on a closed path; skipped");
        usable.pop_back();
    }
    if (!usable.empty()) lonePoint = usable.front();
    if (usable.size() < 2) {
        Log::Warn(Where(), ": needs at least 2 distinct control points, has ", usable.size(), "; the path is empty");
        return;
    }
    // The public closed flag stays as the caller set it; the lookups go by loop, which is false
    // again when there are too few points to close.
    loop = closed;
    if (loop && usable.size() < 3) {
        Log::Warn(Where(), ": a closed path needs at least 3 control points, has 2; treated as open");
        loop = false;
    }

    const int n = static_cast<int>(usable.size());
    // A loop has one segment more, from the last point back to the first: four points give 4
    // segments closed and 3 open.
    const int count = loop ? n : n - 1;
    std::vector<float> gap(count);
    for (int i = 0; i < count; ++i) gap[i] = KnotGap(usable[i], usable[(i + 1) % n]);

    // Tangent at each point (per unit of knot), from the parabola through it and its neighbours. An open end takes the
    // same parabola's slope at the end point, so a bend keeps its curve right up to the ends.
    std::vector<glm::vec3> tangent(n);
    // Slope of the parabola through three successive points, at the first (0), middle (1) or last
    // (2) of them. With values 0, 1, 9 at knots 0, 1, 3, f01 is 1, f12 is 4 and bend is 1, so the
    // slopes are 0, 2 and 6, those of t squared.
    auto parabola = [&](int first, int at) {
        const int i0 = first, i1 = (first + 1) % n, i2 = (first + 2) % n;
        const float h0 = gap[i0], h1 = gap[i1];
        const glm::vec3 f01 = (usable[i1] - usable[i0]) / h0, f12 = (usable[i2] - usable[i1]) / h1;
        const glm::vec3 bend = (f12 - f01) / (h0 + h1);
        if (at == 0) return f01 - h0 * bend;
        if (at == 1) return f01 + h0 * bend;
        return f12 + h1 * bend;
    };
    // Two points are too few for a parabola, so both ends take the slope of the straight line
    // between them.
    if (n == 2) {
        tangent[0] = tangent[1] = (usable[1] - usable[0]) / gap[0];
    } else {
        for (int i = 0; i < n; ++i) {
            // Inner points and all points of a loop sit in the middle of their three. The ends of
            // an open path have a neighbour on one side only, so they borrow the first or last
            // three points and ask for the slope at the edge.
            if (loop) tangent[i] = parabola((i + n - 1) % n, 1);
            else tangent[i] = i == 0 ? parabola(0, 0) : i == n - 1 ? parabola(n - 3, 2) : parabola(i - 1, 1);
        }
    }

    segments.reserve(count);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 p1 = usable[i], p2 = usable[(i + 1) % n];
        // The tangents are per unit of knot while u runs from 0 to 1 over the whole segment, so
        // each is scaled by this segment's gap. Neighbouring segments share the unscaled tangent
        // at their common point, which keeps the direction unbroken there.
        const glm::vec3 m1 = gap[i] * tangent[i], m2 = gap[i] * tangent[(i + 1) % n];
        // Hermite form written out as powers of u. At u = 1 the four coefficients add up to p2 and
        // the slope b + 2c + 3d comes to m2, so the next segment starts where this one ends.
        segments.push_back({p1, m1, 3.0f * (p2 - p1) - 2.0f * m1 - m2, 2.0f * (p1 - p2) + m1 + m2});
    }

    cumulative.reserve(segments.size() * kSamplesPerSegment + 1);
    // The leading zero makes entry k the length at the start of span k, which lies in segment k /
    // 16 at u = (k % 16) / 16. Three segments give 49 entries and 48 spans; span 37 starts in
    // segment 2 at u = 5/16. FrameAt and EvaluateFour rely on this layout.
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
    // With length 200, going 50 on from 0.9 gives s = 230 and a ratio of 1.15: an open path stops
    // at 1, a loop comes out near 0.15.
    if (!loop) return std::clamp(s / length, 0.0, 1.0);
    const double wrapped = s / length - std::floor(s / length);
    // A tiny negative ratio less its floor of -1 can round up to exactly 1, which on a loop is the
    // start.
    return wrapped < 1.0 ? wrapped : 0.0;
}

// Inlined into both lookups, so that the one without a kept span costs no more than it did.
[[gnu::always_inline]] inline PathSample SplinePath::FrameAt(double s, std::size_t k) const {
    // A straight-line guess within the table's short span, then one Newton step on the chord length from the
    // sample, which is how the table measured it.
    const double span = cumulative[k + 1] - cumulative[k];
    // Coinciding samples make a span of no length; the guard avoids dividing by it.
    const double within = span > 0.0 ? std::clamp((s - cumulative[k]) / span, 0.0, 1.0) : 0.0;
    const Segment& seg = segments[k / kSamplesPerSegment];
    const float u0 = static_cast<float>(k % kSamplesPerSegment) / kSamplesPerSegment;
    float u = u0 + static_cast<float>(within) / kSamplesPerSegment;
    glm::vec3 tangent = seg.Tangent(u);
    const float speed = glm::length(tangent);
    if (speed > 1e-6f) {
        const double reached = cumulative[k] + glm::length(seg.Position(u) - seg.Position(u0));
        // The excess length divided by the speed is the excess in u: 0.2 too far at a speed of 40
        // moves u back by 0.005. The clamp keeps the step from leaving the span that was looked
        // up.
        u = std::clamp(u - static_cast<float>((reached - s) / speed), u0, u0 + 1.0f / kSamplesPerSegment);
        tangent = seg.Tangent(u);
    }
    // A stalled tangent (a very tight turn) still points the way the curve runs there.
    float tangentLength = glm::length(tangent);
    if (tangentLength < 1e-6f) {
        // The chord between two points close by on either side stands in for the tangent, cut off
        // at the segment's ends because the cubic describes the path only for u from 0 to 1.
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
    // On a loop 1 becomes 0 and -0.25 becomes 0.75; an open path holds to its ends.
    return loop ? percent - std::floor(percent) : std::clamp(percent, 0.0, 1.0);
}

// The search finds the first entry beyond s, and the span starts one before it. For a table of 0,
// 2, 5 an s of 2 gives span 1. At s = 5 the result would be entry 2, which starts no span, so it
// is held to size - 2, again span 1.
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

// A walker moves on by less than a span a frame: its span or the next one holds s, as the search would find.
std::size_t SplinePath::KeptSpan(double s, std::size_t span) const {
    // The index is tested before the table is read, so a stale or arbitrary span falls through to
    // the search. The interval leaves out its end, as upper_bound does, so both ways agree on a
    // sample's exact value; s at the very end of the path is held by no span here and goes to
    // SpanAt.
    const auto holds = [&](std::size_t k) {
        return k < cumulative.size() - 1 && cumulative[k] <= s && s < cumulative[k + 1];
    };
    if (holds(span)) return span;
    return holds(span + 1) ? span + 1 : SpanAt(s);
}

PathSample SplinePath::Evaluate(double percent, std::size_t& span) const {
    const double length = Length();
    // A path without length leaves the caller's span alone, as there is no table to index.
    if (length <= 0.0) return Frame(lonePoint, {0, 0, 0}, 0);
    const double s = Settle(percent) * length;
    span = KeptSpan(s, span);
    return FrameAt(s, span);
}

#if defined(__SSE2__)
namespace {

// Four floats or four doubles, a lane each, with the operations the frame's sums use.
struct Four {
    __m128 v;
};
Four operator+(Four a, Four b) { return {_mm_add_ps(a.v, b.v)}; }
Four operator-(Four a, Four b) { return {_mm_sub_ps(a.v, b.v)}; }
Four operator*(Four a, Four b) { return {_mm_mul_ps(a.v, b.v)}; }
Four operator/(Four a, Four b) { return {_mm_div_ps(a.v, b.v)}; }
Four Same(float x) { return {_mm_set1_ps(x)}; }
Four Root(Four a) { return {_mm_sqrt_ps(a.v)}; }
// mask ? yes : no, by lanes
Four Choose(__m128 mask, Four yes, Four no) { return {_mm_or_ps(_mm_and_ps(mask, yes.v), _mm_andnot_ps(mask, no.v))}; }
__m128 Less(Four a, Four b) { return _mm_cmplt_ps(a.v, b.v); }
// Comparisons with NaN are false, so a NaN lane passes through unchanged.
Four ClampLanes(Four v, Four low, Four high) { return Choose(Less(v, low), low, Choose(Less(high, v), high, v)); }

struct FourDoubles {
    __m128d low, high;  // lanes 0 and 1, 2 and 3
};
FourDoubles operator+(FourDoubles a, FourDoubles b) { return {_mm_add_pd(a.low, b.low), _mm_add_pd(a.high, b.high)}; }
FourDoubles operator-(FourDoubles a, FourDoubles b) { return {_mm_sub_pd(a.low, b.low), _mm_sub_pd(a.high, b.high)}; }
FourDoubles operator/(FourDoubles a, FourDoubles b) { return {_mm_div_pd(a.low, b.low), _mm_div_pd(a.high, b.high)}; }
FourDoubles Load(const double (&v)[4]) { return {_mm_loadu_pd(v), _mm_loadu_pd(v + 2)}; }
Four ToFloats(FourDoubles d) { return {_mm_movelh_ps(_mm_cvtpd_ps(d.low), _mm_cvtpd_ps(d.high))}; }
FourDoubles ToDoubles(Four f) { return {_mm_cvtps_pd(f.v), _mm_cvtps_pd(_mm_movehl_ps(f.v, f.v))}; }

struct Three {
    Four x, y, z;
};
Three operator+(const Three& a, const Three& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Three operator-(const Three& a, const Three& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Three operator*(Four s, const Three& v) { return {s * v.x, s * v.y, s * v.z}; }
Three operator*(const Three& v, Four s) { return {v.x * s, v.y * s, v.z * s}; }
Three operator/(const Three& v, Four s) { return {v.x / s, v.y / s, v.z / s}; }
// The grouping is deliberate: float addition depends on its order, and these sums have to round as
// the scalar ones do.
Four Dot(const Three& a, const Three& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
Four Norm(const Three& v) { return Root(Dot(v, v)); }
Three Cross(const Three& x, const Three& y) {
    return {x.y * y.z - y.y * x.z, x.z * y.x - y.z * x.x, x.x * y.y - y.x * x.y};
}

}  // namespace
#endif

// Lanes whose sums leave the common way (a path without length or a loop, a number that is not finite, a stalled
// tangent, a heading straight up) are found one by one, as Evaluate finds them.
void SplinePath::EvaluateFour(const double (&percents)[4], std::size_t (&spans)[4], PathSample (&frames)[4]) const {
#if defined(__SSE2__)
    const double length = Length();
    bool alone[4] = {};
    double s[4];
    for (int l = 0; l < 4; ++l) {
        // Lanes set aside here still go through the arithmetic below with harmless inputs, and
        // their results are dropped at the end. Their spans are left for Evaluate to settle.
        alone[l] = length <= 0.0 || loop || !std::isfinite(percents[l]);
        s[l] = alone[l] ? 0.0 : Settle(percents[l]) * length;
        if (!alone[l]) spans[l] = KeptSpan(s[l], spans[l]);
    }
    double from[4], to[4];
    float u0[4];
    float coefficients[4][4][3];  // a, b, c, d of each lane's segment
    for (int l = 0; l < 4; ++l) {
        // A lane set aside may carry a span outside the table, so it reads span 0 instead. The
        // empty checks cover a path that has neither table nor segments.
        const std::size_t k = alone[l] ? 0 : spans[l];
        from[l] = cumulative.empty() ? 0.0 : cumulative[k];
        to[l] = cumulative.empty() ? 0.0 : cumulative[std::min(k + 1, cumulative.size() - 1)];
        u0[l] = static_cast<float>(k % kSamplesPerSegment) / kSamplesPerSegment;
        const Segment seg = segments.empty() ? Segment{} : segments[k / kSamplesPerSegment];
        const glm::vec3* parts[4] = {&seg.a, &seg.b, &seg.c, &seg.d};
        for (int p = 0; p < 4; ++p)
            for (int axis = 0; axis < 3; ++axis) coefficients[l][p][axis] = (*parts[p])[axis];
    }
    // Turns the layout round: one coefficient on one axis, gathered from all four segments, so
    // that each lane follows its own cubic.
    const auto lanes = [&](int part, int axis) {
        return Four{_mm_setr_ps(coefficients[0][part][axis], coefficients[1][part][axis], coefficients[2][part][axis],
                                coefficients[3][part][axis])};
    };
    const Three a{lanes(0, 0), lanes(0, 1), lanes(0, 2)};
    const Three b{lanes(1, 0), lanes(1, 1), lanes(1, 2)};
    const Three c{lanes(2, 0), lanes(2, 1), lanes(2, 2)};
    const Three d{lanes(3, 0), lanes(3, 1), lanes(3, 2)};
    const auto position = [&](Four u) { return a + u * (b + u * (c + u * d)); };
    const auto tangentAt = [&](Four u) { return b + u * (Same(2.0f) * c + Same(3.0f) * u * d); };

    const FourDoubles sAll = Load(s);
    const FourDoubles fromAll = Load(from);
    const FourDoubles span = Load(to) - fromAll;
    // within = span > 0 ? clamp((s - from) / span, 0, 1) : 0, in doubles.
    FourDoubles within = (sAll - fromAll) / span;
    const __m128d zero = _mm_setzero_pd();
    const __m128d one = _mm_set1_pd(1.0);
    const auto clampUnit = [&](__m128d v, __m128d positive) {
        const __m128d below = _mm_cmplt_pd(v, zero);
        const __m128d above = _mm_cmplt_pd(one, v);
        const __m128d clamped = _mm_or_pd(_mm_and_pd(below, zero),
                                          _mm_andnot_pd(below, _mm_or_pd(_mm_and_pd(above, one), _mm_andnot_pd(above, v))));
        // A span of no length gives an infinity or NaN in the division above; the mask turns that
        // lane into 0, as the scalar guard does.
        return _mm_and_pd(positive, clamped);
    };
    within.low = clampUnit(within.low, _mm_cmpgt_pd(span.low, zero));
    within.high = clampUnit(within.high, _mm_cmpgt_pd(span.high, zero));

    const Four start{_mm_loadu_ps(u0)};
    const Four samples = Same(static_cast<float>(kSamplesPerSegment));
    Four u = start + ToFloats(within) / samples;
    Three tangent = tangentAt(u);
    const Four speed = Norm(tangent);
    // One Newton step on the chord length from the span's sample, where the curve moves.
    const FourDoubles reached = fromAll + ToDoubles(Norm(position(u) - position(start)));
    // Subtracted and divided in doubles and only then narrowed, as in FrameAt; narrowing sooner
    // would round differently.
    const Four step = ToFloats((reached - sAll) / ToDoubles(speed));
    u = ClampLanes(u - step, start, start + Same(1.0f) / samples);
    tangent = tangentAt(u);
    const Four tangentLength = Norm(tangent);
    const Three at = position(u);
    // The frame: forward along the tangent, right across the world's up, up across both.
    const Three forward = tangent / tangentLength;
    const Three worldUp{Same(kWorldUp.x), Same(kWorldUp.y), Same(kWorldUp.z)};
    Three right = Cross(worldUp, forward);
    const Four rightLength = Norm(right);
    right = right * (Same(1.0f) / rightLength);
    const Three up = Cross(forward, right);
    // glm::quat_cast of the matrix whose columns are right, up and forward, then glm::normalize.
    const Four fourX = (right.x - up.y) - forward.z;
    const Four fourY = (up.y - right.x) - forward.z;
    const Four fourZ = (forward.z - right.x) - up.y;
    const Four fourW = (right.x + up.y) + forward.z;
    // Tested in the order w, x, y, z with a strict comparison, so that on a tie the earlier
    // component stays, as in glm.
    const __m128 isX = _mm_cmpgt_ps(fourX.v, fourW.v);
    const Four biggestXW = Choose(isX, fourX, fourW);
    const __m128 isY = _mm_cmpgt_ps(fourY.v, biggestXW.v);
    const Four biggestXYW = Choose(isY, fourY, biggestXW);
    const __m128 isZ = _mm_cmpgt_ps(fourZ.v, biggestXYW.v);
    const Four biggest = Choose(isZ, fourZ, biggestXYW);
    const Four big = Root(biggest + Same(1.0f)) * Same(0.5f);
    const Four mult = Same(0.25f) / big;
    const Four p = (up.z - forward.y) * mult;     // m[1][2] - m[2][1]
    const Four q = (forward.x - right.z) * mult;  // m[2][0] - m[0][2]
    const Four r = (right.y - up.x) * mult;       // m[0][1] - m[1][0]
    const Four e = (right.y + up.x) * mult;       // m[0][1] + m[1][0]
    const Four f = (forward.x + right.z) * mult;  // m[2][0] + m[0][2]
    const Four g = (up.z + forward.y) * mult;     // m[1][2] + m[2][1]
    // A later test was made against the largest so far, so z overrules y and y overrules x. Taking
    // the winners out of the earlier masks leaves at most one set in each lane; none set means w.
    const __m128 three = isZ;
    const __m128 two = _mm_andnot_ps(isZ, isY);
    const __m128 oneCase = _mm_andnot_ps(_mm_or_ps(isZ, isY), isX);
    const auto pick = [&](Four case0, Four case1, Four case2, Four case3) {
        return Choose(three, case3, Choose(two, case2, Choose(oneCase, case1, case0)));
    };
    const Four qw = pick(big, p, q, r);
    const Four qx = pick(p, big, e, f);
    const Four qy = pick(q, e, big, g);
    const Four qz = pick(r, f, g, big);
    // Summed in pairs, since another grouping could change the last bit.
    const Four quatLength = Root((qw * qw + qx * qx) + (qy * qy + qz * qz));
    const Four oneOverLength = Same(1.0f) / quatLength;
    const Four nw = qw * oneOverLength, nx = qx * oneOverLength, ny = qy * oneOverLength, nz = qz * oneOverLength;

    // One row for each number of the frame and one column for each lane; the last row, the
    // quaternion's length, serves only the check below.
    alignas(16) float out[14][4];
    const Four* const rows[14] = {&at.x,      &at.y,      &at.z,      &nw,        &nx,        &ny,        &nz,
                                  &right.x,   &right.y,   &right.z,   &forward.x, &forward.y, &forward.z, &quatLength};
    for (int row = 0; row < 14; ++row) _mm_store_ps(out[row], rows[row]->v);
    alignas(16) float checks[3][4];
    _mm_store_ps(checks[0], speed.v);
    _mm_store_ps(checks[1], tangentLength.v);
    _mm_store_ps(checks[2], rightLength.v);
    for (int l = 0; l < 4; ++l) {
        // These are the thresholds of FrameAt and Frame, and have to change with them. A lane that
        // would take one of their special branches cannot use the sums above, and a NaN speed or
        // quaternion length fails its test as well.
        const bool common = !alone[l] && checks[0][l] > 1e-6f && !(checks[1][l] < 1e-6f) &&
                            !(checks[2][l] < 1e-4f) && out[13][l] > 0.0f;
        if (!common) {
            // Lanes not set aside already have their s and span, so they skip the settling and the
            // search.
            frames[l] = alone[l] ? Evaluate(percents[l], spans[l]) : FrameAt(s[l], spans[l]);
            continue;
        }
        PathSample& frame = frames[l];
        frame.position = {out[0][l], out[1][l], out[2][l]};
        frame.rotation = glm::quat(out[3][l], out[4][l], out[5][l], out[6][l]);
        frame.right = {out[7][l], out[8][l], out[9][l]};
        frame.forward = {out[10][l], out[11][l], out[12][l]};
    }
#else
    for (int l = 0; l < 4; ++l) frames[l] = Evaluate(percents[l], spans[l]);
#endif
}

std::vector<PathSample> SplinePath::Sample(float spacing) const {
    // Written as a negation so that NaN is refused too.
    if (!(spacing > 0.0f) || !std::isfinite(spacing)) {
        Log::Warn(Where(), ": sample spacing ", spacing, " must be a positive number; no samples");
        return {};
    }
    const double length = Length();
    if (length <= 0.0) return {Evaluate(0.0)};
    constexpr double maxSteps = 1e6;
    // Rounded up so that the steps come out no longer than asked: length 10 at spacing 3 gives 4
    // steps of 2.5 and 5 frames.
    double steps = std::ceil(length / spacing);
    if (steps > maxSteps) {
        Log::Warn(Where(), ": sample spacing ", spacing, " over length ", length, " gives too many samples; using ",
                  maxSteps);
        // The cap bounds the memory taken; the frames then lie further apart than spacing.
        steps = maxSteps;
    }
    const size_t count = static_cast<size_t>(std::max(steps, 1.0));
    std::vector<PathSample> samples;
    samples.reserve(count + 1);
    for (size_t i = 0; i <= count; ++i) {
        // Dividing the index, rather than adding up a step, gathers no rounding error and makes
        // the last percent exactly 1.
        samples.push_back(Evaluate(static_cast<double>(i) / static_cast<double>(count)));
    }
    return samples;
}

}  // namespace engine
