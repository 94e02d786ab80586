// The four turret colours and every point in which their turrets differ, one row a colour; the rest of a turret's
// behaviour is common to all four (game/turrets/turret.hpp). Tags and template names are the colour's own
// (game/waves/minion_colours.hpp).
#pragma once

#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "game/waves/minion_colours.hpp"

// Where a shot leaves the turret.
enum class Muzzle {
    First,        // the first child object
    Alternating,  // the first and the second child object by turns, flashing the barrel part of that side
    OnTurret,     // the first child object, and the projectile stays on the turret, turning with it
};

// How a fired projectile sets off.
enum class Release {
    AtOnce,       // aimed at the head and flying from its first frame
    GrowThenAim,  // grows untargeted, then takes the head of that moment and flies
    AimThenGrow,  // aimed at the head at once, flies once it has grown
};

// How the queue fills an empty head.
enum class MoveUp {
    FromSecond,     // only from the second slot
    FirstOccupied,  // from the first occupied of the second, third and fourth slots
};

enum class Volley {
    None,
    Fire,           // one shot at every minion of the colour
    FireThenClose,  // the same, then the closing sequence that wins the level
};

struct TurretColour {
    const MinionColour* colour;  ///< the only minions it queues, the template of its shots and of its wreck
    float startReload;            ///< seconds on the reload clock at start
    float shotReload;             ///< seconds between ordinary shots
    bool startRazeLatch;          ///< the footer shows at once when built in raze mode
    bool spins;                   ///< never aims: turns about its vertical axis instead
    Muzzle muzzle;
    Release release;
    glm::vec3 growScale;       ///< scale a growing projectile reaches
    bool refusesWhileKillAll;  ///< takes no minion while the level waits for its volley
    bool takesFromInside;      ///< an empty queue takes a minion that stays inside the range
    int exitSlots;             ///< a leaving minion is let go from the first this many slots only
    MoveUp moveUp;
    Volley volley;
    bool headScriptEveryFrame;  ///< looks the head's minion up every frame, not only when the queue moves
    bool levelOneHint;          ///< its third ordinary shot on level 1 shows the tutorial hint
    glm::vec3 footerPulse;      ///< scale the raze footer pulses to
    std::string_view shotSound; ///< the sound of its shots; empty: none
};

// clang-format off
inline constexpr std::array<TurretColour, 4> kTurretColours{{
    // colour               reload  shot  latch  spins  muzzle               release
    //  grow scale          refuses inside exits  move up                 volley                  head  hint  pulse
    //  shot sound
    {&kMinionColours[0],   1,      2,    true,  false, Muzzle::First,       Release::AtOnce,
     {1, 1, 1},          true,  false, 4, MoveUp::FromSecond,    Volley::FireThenClose, false, true,  {3, 3, 3},
     "shot-red"},
    {&kMinionColours[1],   1,      2,    false, false, Muzzle::Alternating, Release::AtOnce,
     {1, 1, 1},          true,  false, 3, MoveUp::FromSecond,    Volley::Fire,          false, false, {5, 5, 5},
     "shot-purple"},
    {&kMinionColours[2],   1,      2,    false, false, Muzzle::First,       Release::GrowThenAim,
     {1.25f, 1.25f, 1.25f}, true, true, 3, MoveUp::FromSecond,   Volley::Fire,          false, false, {5, 5, 5},
     "shot-green"},
    {&kMinionColours[3],   2,      0.5f, false, true,  Muzzle::OnTurret,    Release::AimThenGrow,
     {1.25f, 1.25f, 0.5f}, false, true,  4, MoveUp::FirstOccupied, Volley::None,          true,  false, {3, 3, 3},
     ""},
}};
// clang-format on

inline constexpr const TurretColour& kRedTurret = kTurretColours[0];
inline constexpr const TurretColour& kPurpleTurret = kTurretColours[1];
inline constexpr const TurretColour& kGreenTurret = kTurretColours[2];
inline constexpr const TurretColour& kPinkTurret = kTurretColours[3];
