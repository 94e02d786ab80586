/*
 * Keeps one entry per walker and works out in advance the frame each is likely to ask for next. A
 * walker gets its index from Join and reports with Walked; OnUpdate then extrapolates one frame
 * ahead, and Take hands the result over if the walker arrives exactly there. The frame counter
 * ties the three together, so an entry holds good for one frame only. Indices of walkers that left
 * are reused through free_.
 */
#include "platform/path/path_walkers.hpp"

#include "platform/core/math.hpp"
#include "platform/core/spare_buffers.hpp"

namespace engine {

PathWalkers::PathWalkers(World& world)
    : world_(world),
      entries_(SpareBuffers<std::vector<Entry>>::TakeRoomiest()),
      free_(SpareBuffers<std::vector<Walker>, PathWalkers>::TakeRoomiest()) {}

PathWalkers::~PathWalkers() {
    SpareBuffers<std::vector<Entry>>::Give(std::move(entries_));
    SpareBuffers<std::vector<Walker>, PathWalkers>::Give(std::move(free_));
}

PathWalkers::Walker PathWalkers::Join() {
    if (!free_.empty()) {
        const Walker walker = free_.back();
        free_.pop_back();
        entries_[walker] = {};
        return walker;
    }
    entries_.emplace_back();
    return static_cast<Walker>(entries_.size() - 1);
}

void PathWalkers::Leave(Walker walker) {
    if (walker >= entries_.size()) return;
    entries_[walker] = {};
    free_.push_back(walker);
}

void PathWalkers::Walked(Walker walker, const SplinePath& path, float distance, float speed, std::size_t span) {
    Entry& entry = entries_[walker];
    entry.path = &path;
    entry.distance = distance;
    entry.speed = speed;
    entry.span = span;
    entry.walked = world_.clock().frameCount;
}

const PathSample* PathWalkers::Take(Walker walker, const SplinePath& path, float distance, std::size_t& span) const {
    if (walker >= entries_.size()) return nullptr;
    const Entry& entry = entries_[walker];
    // The distance is compared by its bits, so a frame is handed over only for the very number the
    // pass used. A result from an earlier frame, another path or another starting span is turned
    // down, and span stays as it was.
    if (entry.found != world_.clock().frameCount || entry.path != &path || entry.span != span ||
        FloatBits(entry.reached) != FloatBits(distance))
        return nullptr;
    span = entry.spanFound;
    return &entry.sample;
}

// The same sums as a walker's own: its distance grown by its speed over the frame, the percent that distance reaches
// from the path's start, and the frame there from its span; four walkers of one path at a time.
void PathWalkers::OnUpdate() {
    const std::uint64_t frame = world_.clock().frameCount;
    const float deltaTime = world_.clock().deltaTime;
    Entry* four[4];
    int gathered = 0;
    const auto findFour = [&] {
        const SplinePath& path = *four[0]->path;
        double percents[4];
        std::size_t spans[4];
        PathSample frames[4];
        for (int l = 0; l < 4; ++l) {
            percents[l] = path.Travel(0, four[l]->reached);
            spans[l] = four[l]->span;
        }
        path.EvaluateFour(percents, spans, frames);
        for (int l = 0; l < 4; ++l) {
            four[l]->spanFound = spans[l];
            four[l]->sample = frames[l];
            four[l]->found = frame;
        }
    };
    const auto findOne = [&](Entry& entry) {
        const SplinePath& path = *entry.path;
        // Evaluate overwrites the span it is given, so it works on a copy: Take still needs the
        // old span to compare with.
        entry.spanFound = entry.span;
        entry.sample = path.Evaluate(path.Travel(0, entry.reached), entry.spanFound);
        entry.found = frame;
    };
    for (Entry& entry : entries_) {
        // Only walkers that reported in the frame just before take part: one that walked in frame
        // 41 is found in frame 42. The path test keeps out fresh entries, whose walked of 0 would
        // pass in frame 1.
        if (entry.walked + 1 != frame || !entry.path) continue;
        entry.reached = entry.distance + entry.speed * deltaTime;
        // EvaluateFour serves a single path, so a change of path closes the group early.
        if (gathered > 0 && four[0]->path != entry.path) {
            for (int l = 0; l < gathered; ++l) findOne(*four[l]);
            gathered = 0;
        }
        four[gathered++] = &entry;
        if (gathered == 4) {
            findFour();
            gathered = 0;
        }
    }
    for (int l = 0; l < gathered; ++l) findOne(*four[l]);
}

}  // namespace engine
