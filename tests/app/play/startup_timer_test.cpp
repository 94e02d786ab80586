/*
 * Gives StartupTimer made-up times in seconds and checks the stage lengths and the written report.
 * A mark closes the stage that began at the mark before it, or at the constructor's time for the
 * first, and books it to the own or the driver share. Figure reads the figures back out of the
 * printed text, so the layout of the report is tested along with the sums.
 */
#include "app/play/startup_timer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace app {
namespace {

// The milliseconds of the line naming share and stage, or -1 when there is none.
double Figure(const std::string& report, const std::string& share, const std::string& stage) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        std::string rest;
        std::getline(words, rest);
        // For a line such as "own shader compile 12.1 ms", `first` is "own" and this leaves
        // "shader compile 12.1". The last space then parts the label from the figure.
        const std::string name = rest.substr(0, rest.rfind(" ms"));
        const std::size_t figureAt = name.find_last_of(' ');
        std::string label = name.substr(0, figureAt);
        label.erase(0, label.find_first_not_of(' '));
        // For a label of nothing but spaces the search finds nothing, and npos + 1 wraps to 0,
        // which leaves it empty as the grand total needs.
        label.erase(label.find_last_not_of(' ') + 1);
        // The grand total has no share: its stage is the first word and the label is empty.
        if (share.empty() ? (first == stage && label.empty()) : (first == share && label == stage))
            return std::stod(name.substr(figureAt + 1));
    }
    return -1;
}

TEST(StartupTimer, EachStageRunsFromThePreviousMarkAndTheTotalsAddUp) {
    StartupTimer timer(10.0);
    timer.Mark("command line", StartupShare::Own, 10.0004);
    timer.Mark("window and GL context", StartupShare::Driver, 10.0504);
    timer.Mark("shader compile", StartupShare::Own, 10.0625);
    timer.Mark("first draw", StartupShare::Own, 10.0651);
    timer.Mark("present (swap)", StartupShare::Driver, 10.0702);
    ASSERT_EQ(timer.stages().size(), 5u);
    // From 10.0004 to 10.0504 s is 50 ms.
    EXPECT_NEAR(timer.stages()[1].milliseconds, 50.0, 1e-6);

    std::ostringstream out;
    timer.Write(out);
    const std::string report = out.str();
    const struct {
        const char* share;
        const char* stage;
        double milliseconds;
    } lines[] = {
        {"own", "command line", 0.4},      {"driver", "window and GL context", 50.0},
        {"own", "shader compile", 12.1},   {"own", "first draw", 2.6},
        {"driver", "present (swap)", 5.1}, {"own", "total", 15.1},
        {"driver", "total", 55.1},         {"", "total", 70.2},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(std::string(line.share) + " " + line.stage);
        // Own time is 0.4 + 12.1 + 2.6 = 15.1 and driver time 50.0 + 5.1 = 55.1, together 70.2.
        // The tolerance is half of the last printed decimal and a little more.
        EXPECT_NEAR(Figure(report, line.share, line.stage), line.milliseconds, 0.051) << report;
    }
    // The total is the sum of the printed stages, within their rounding.
    double sum = 0;
    for (const char* stage : {"command line", "shader compile", "first draw"}) sum += Figure(report, "own", stage);
    for (const char* stage : {"window and GL context", "present (swap)"}) sum += Figure(report, "driver", stage);
    // Five printed stages, each off by up to 0.05, may differ from the total by 0.25.
    EXPECT_NEAR(Figure(report, "", "total"), sum, 5 * 0.05 + 1e-9) << report;
}

}  // namespace
}  // namespace app
