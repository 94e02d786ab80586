// Colliders: volumes on a GameObject that follow its position, rotation and scale. A trigger collider
// reports every collider it meets to the components of both objects; ray casts hit triggers and solid
// colliders alike. The layer is the object's.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.hpp"
#include "platform/physics/shape.hpp"

namespace engine {

class Physics;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0};  ///< in the object's own space
    // Stands still: the physics keeps it where it was placed and follows only what moves near its edge, instead of
    // pairing it anew every frame. It may still move, be turned off or go; the frame it does costs a look at every
    // mover. Set it before the collider takes part: turned on or off in play, its pairs end and begin anew.
    bool isStatic = false;
    // The layers of the objects it pairs with, a bit each; two colliders pair only when each one's object is on a
    // layer of the other's mask.
    int pairLayers = ~0;
    // Whether the objects it meets hear their pairs with it. False: only its own object does, as with a turret's range,
    // which only the turret watches.
    bool heardByOthers = true;

    // The volume in world space, placed by the object's transform as it is now.
    Shape WorldShape() const;
    // The same into shape, and its bounds: what the physics stage reads of each collider, in one call.
    virtual Aabb PlaceShape(Shape& shape) const = 0;
    int layer() const;

    // A collider takes part from its wake-up (its object active) until it is destroyed.
    void Awake() final;
    void OnDestroy() final;

private:
    friend class Physics;
    friend class StaticPairs;
    Physics* physics_ = nullptr;
    std::uint32_t index_ = 0;       // place in the physics' list
    std::int32_t placedAt_ = -1;    // place in the last physics stage's view, if it took part
    std::int32_t volumeAt_ = -1;    // the same among the static volumes
    std::uint32_t moverSlot_ = ~0u;  // what the static pairing keeps of it as it moves, if anything
    std::uint32_t wakeNumber_ = 0;  // order of wake-up, which orders the trigger pairs
    bool reported_ = false;         // a bad shape has been logged once
    bool reportedLayer_ = false;    // so has a layer out of range
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  ///< scaled by the largest axis of the object's scale

    Aabb PlaceShape(Shape& shape) const override;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1};  ///< full edge lengths, scaled by the object's scale

    Aabb PlaceShape(Shape& shape) const override;
};

// A cylinder with half spheres on its ends, along one of the object's axes.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  ///< scaled by the larger of the two other axes' scale
    float height = 2;     ///< end to end, caps included; never less than the diameter
    int direction = 1;    ///< the axis it runs along: 0 x, 1 y, 2 z

    Aabb PlaceShape(Shape& shape) const override;

private:
    mutable bool reportedDirection_ = false;
};

}  // namespace engine
