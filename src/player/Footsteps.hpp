#pragma once
// The hero's footsteps: a step sounds each stride he covers on the ground, as boards, stone or
// mud by what lies under him. Sound only: it reads where he is and the ground boxes' shapes, and
// asks the physics world nothing (a query there brings new colliders in early, which would move
// the fight).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/physics/BoxCollider.hpp"

class Footsteps : public Behaviour {
public:
    // Ground objects of the level by what they are made of; any other ground is mud and moss.
    std::vector<std::string> BoardGrounds;
    std::vector<std::string> StoneGrounds;
    float Stride = 1.4f;  // metres between two steps

    enum class Ground { Mud, Boards, Stone };
    // What the ground object of this name is made of.
    Ground GroundNamed(const std::string& name) const;

    void Start() override;
    void Update() override;

    QM_COMPONENT(Footsteps, fields(BoardGrounds, StoneGrounds, Stride))

private:
    // The ground object right under the hero's feet, or nullptr in the air.
    const GameObject* GroundUnder() const;

    std::vector<Ref<BoxCollider>> grounds_;  // the level's solid boxes on the ground layer
    std::shared_ptr<AudioClip> clips_[3];    // by Ground
    Ref<AudioSource> source_;
    Vector3 last_{0, 0, 0};
    float travelled_ = 0;
    unsigned steps_ = 0;
};
