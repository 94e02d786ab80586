// The panel shown while a level runs; its content lives in the scene.
#pragma once

#include "game/ui/panel.hpp"

class GamePanel : public Panel {};
