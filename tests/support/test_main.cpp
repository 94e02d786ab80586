#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Tests are quiet unless asked; a test that expects a log line captures it.
    setenv("HUEWARD_LOG", std::getenv("HUEWARD_LOG") ? std::getenv("HUEWARD_LOG") : "quiet", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
