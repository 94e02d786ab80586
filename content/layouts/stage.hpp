// The stage every layout shares: where the queen stands, the ground the main camera frames and where the
// camera sits. Layouts are checked against it, and the main scene is built on it.
#pragma once

#include <glm/glm.hpp>

namespace content {

// Every path ends here, at the bottom of the screen near the camera.
inline constexpr glm::vec3 kQueenPlace{0.0f, 0.0f, -9.0f};
// How far the last path point may lie from the queen's place.
inline constexpr float kQueenPlaceTolerance = 1.0f;

// The ground rectangle (x and z) that the main camera shows whole; every placed thing of a layout lies in it.
inline constexpr glm::vec2 kPlayfieldMin{-15.0f, -15.0f};
inline constexpr glm::vec2 kPlayfieldMax{15.0f, 55.0f};
// And the heights it lies between: the ground is at 0; volumes may lie well below it, down past where minions are
// cloned (kSpawnPoint).
inline constexpr float kPlayfieldLowest = -100.0f;
inline constexpr float kPlayfieldHighest = 100.0f;

// The main camera: high behind the queen, pitched down toward the far end of the field.
inline constexpr glm::vec3 kCameraPosition{0.0f, 56.0f, -34.0f};
inline constexpr float kCameraPitch = 51.0f;        ///< degrees below the horizon
inline constexpr float kCameraFieldOfView = 60.0f;  ///< vertical, degrees
// From the phone's 9 : 16 to a tablet's 3 : 4 the camera keeps the width it shows, narrowing its vertical view, a
// third of it from the top and two thirds from the bottom: the build spots near the far end keep room above them
// for the build panel that fans out there, and the near end of the field stays whole.
inline constexpr float kCameraKeepWidthFrom = 9.0f / 16.0f;
inline constexpr float kCameraKeepWidthUpTo = 3.0f / 4.0f;
inline constexpr float kCameraKeepWidthTopCut = 1.0f / 3.0f;
// A taller phone keeps that width too down to 1 : 2, widening its view a third at the top and two thirds at the bottom,
// so that the road's outer turns near the queen stay on the screen; narrower still (19.5 : 9) it keeps the 1 : 2 view.
inline constexpr float kCameraKeepWidthDownTo = 1.0f / 2.0f;
// The widest picture the game is drawn in, the tablet's that the camera frames whole: a wider window shows it in a
// frame of that shape centred across it, with quiet dark bars either side.
inline constexpr float kWidestFrame = kCameraKeepWidthUpTo;
inline constexpr glm::vec4 kFrameBarColor{0.05f, 0.07f, 0.06f, 1};

// Minions are cloned here and step onto the path on their first frame; no removing volume may cover it.
inline constexpr glm::vec3 kSpawnPoint{0.0f, -50.0f, 0.0f};

// Minions walk up to this far either side of the path, one unit above it.
inline constexpr float kWalkHalfWidth = 2.0f;
inline constexpr float kWalkHeight = 1.0f;

// A build spot stands clear of the walking band yet close enough for a turret to reach it.
inline constexpr float kSpotMinDistance = 4.0f;
inline constexpr float kSpotMaxDistance = 12.0f;
inline constexpr float kSpotMinSpacing = 3.5f;
inline constexpr int kMinBuildSpots = 6;
inline constexpr int kMaxBuildSpots = 12;

// The end trigger sits on the path's last stretch, from where minions walk straight at the queen.
inline constexpr float kEndTriggerReach = 20.0f;

}  // namespace content
