// Makes the queen's model pulse: one blend shape at a time rises and falls, then the pulse moves to another shape
// (1, 0, 1, 0, ... counting down from the scene's shape).
#pragma once

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace engine {
class SkinnedMeshRenderer;
}

class QueenBlend : public engine::Component {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skin;
    float blendShape = 0;  ///< weight of the pulsing shape, 0-100
    float blendSpeed = 0;  ///< weight per second

private:
    bool blendUp = false;
    bool blendDown = false;

public:
    float blendMax = 0;
    int whichBlend = 0;  ///< the blend shape now pulsing

    void Start() override;
    void Update() override;

protected:
    // The shape the pulse moves to once the current one has fallen back.
    virtual int NextBlend(int current) const;
};

// The same pulse between shapes 2 and 0.
class QueenBlend2 : public QueenBlend {
public:
    void Start() override;

protected:
    int NextBlend(int current) const override;
};
