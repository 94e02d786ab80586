// A toggle's two pictures: shown while its setting is on, and while it is off.
#pragma once

#include <string>

struct SettingsSprite {
    std::string on;
    std::string off;
};
