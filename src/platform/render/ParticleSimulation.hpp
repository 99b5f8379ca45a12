#pragma once
// Moves every particle effect of the scene once a frame, by scaled game time (slow motion
// slows the blood too; a paused game freezes it). It needs no GL, so headless runs keep it.
#include "platform/core/Engine.hpp"

class ParticleSimulation : public Subsystem {
public:
    void Animate(float dt) override;
};
