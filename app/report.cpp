/*
 * Turns one level's report into its two printed forms, a JSON object and a single line of text.
 * Both name the colour counts by their index in content::kColours, so the order of released and
 * turrets in the report has to follow that table. Neither function changes the report or keeps
 * anything between calls.
 */
#include "app/report.hpp"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "content/colours.hpp"
#include "game/waves/minion_colours.hpp"

namespace app {

// Seconds are rounded to whole milliseconds: 12.34567 becomes 12346 / 1000, printed as 12.346.
nlohmann::json ToJson(const LevelReport& r) {
    nlohmann::json released = nlohmann::json::object();
    for (std::size_t c = 0; c < r.released.size(); ++c)
        released[std::string(content::kColours[c].name)] = r.released[c];
    nlohmann::json turrets = nlohmann::json::object();
    for (std::size_t c = 0; c < r.turrets.size(); ++c) turrets[std::string(content::kColours[c].name)] = r.turrets[c];
    return {
        {"level", r.level},
        {"layout", r.layout},
        {"outcome", r.outcome},
        {"seconds", std::round(r.seconds * 1000) / 1000},
        {"money", r.money},
        {"stored",
         {{"level", r.stored.level},
          {"money", r.stored.money},
          {"sound", r.stored.sound},
          {"vibration", r.stored.vibration}}},
        {"totalMinion", r.totalMinion},
        {"released", released},
        {"killed", r.killed},
        {"reachedQueen", r.reachedQueen},
        {"slotsFilled", r.slotsFilled},
        {"turrets", turrets},
        {"boss", {{"released", r.bossReleased}, {"health", r.bossHealth}, {"outcome", r.bossOutcome}}},
        {"seed", r.seed},
        {"engine",
         {{"objects", r.engine.objects},
          {"tweens", r.engine.tweens},
          {"sequences", r.engine.sequences},
          {"renderers", r.engine.renderers},
          {"handles", r.engine.handles}}},
    };
}

std::string ToLine(const LevelReport& r) {
    std::ostringstream out;
    out << "level " << r.level << " (layout " << r.layout << "): ";
    if (r.outcome == "none")
        out << "undecided after ";
    else
        out << r.outcome << " at ";
    // Only the seconds are floating point here, so the one-decimal format, which stays set on the
    // stream, leaves the later numbers as they are. The total adds the four entries of released by
    // index and has to follow that array's size.
    out << std::fixed << std::setprecision(1) << r.seconds << " s; money " << r.money << "; released "
        << (r.released[0] + r.released[1] + r.released[2] + r.released[3]) << " (";
    for (std::size_t c = 0; c < kWaveColours; ++c)
        out << (c ? ", " : "") << content::kColours[c].name << " " << r.released[c];
    // The boss part is left out until a boss has been released, so a level without one prints no
    // health of 0.
    out << "); killed " << r.killed << "; reached the queen " << r.reachedQueen << "; slots filled " << r.slotsFilled
        << (r.bossReleased ? "; boss health " + std::to_string(r.bossHealth) + " (" + r.bossOutcome + ")" : "")
        << "; stored level " << r.stored.level << ", money " << r.stored.money;
    return out.str();
}

}  // namespace app
