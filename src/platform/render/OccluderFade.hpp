#pragma once
// Keeps the hero in sight: a shape standing between the play camera and the hero (a tree trunk
// the camera has backed into, a pillar, a wall) eases to see-through while it is in the way and
// back to solid once the view is clear. A prop wholly in front of the hero that reaches over
// the screen's lower corners, where the stick and the buttons are, fades the same way, so the
// ground under the player's thumbs stays readable. The camera itself is never moved.
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/render/WorldMatrices.hpp"

class OccluderFade {
public:
    // Moves every shape's fade toward `alpha` while it blocks the view of the hero (the jointed
    // character tagged "Player") from the main camera, and toward 1 otherwise, by the real time
    // since the last call (the first call, and one after a long gap, go all the way at once).
    void Update(const Scene& scene, float alpha);

private:
    bool InRig(const Transform& t) const;
    WorldMatrices matrices_;
    std::vector<const Transform*> rigRoots_;  // sorted
    double lastTime_ = -1;
};
