#pragma once
// World matrices of transforms for one frame, each worked out once: a shape's matrix reuses its
// parent's, so the parts of a character cost one product each, as a walk down the hierarchy
// would, without walking the objects that draw nothing.
#include <vector>

#include "platform/core/Transform.hpp"

class WorldMatrices {
public:
    // Forgets the matrices of the last frame.
    void NewFrame();
    // The transform's local-to-world matrix (scale, rotation, translation, up the parents).
    glm::mat4 Of(const Transform& t);

private:
    struct Slot {
        const Transform* key = nullptr;
        unsigned frame = 0;  // the frame it was filled in; older slots are free
        glm::mat4 matrix;
    };
    Slot& Find(const Transform* t);
    void Grow();

    std::vector<Slot> slots_;  // open addressing, a power of two long
    size_t used_ = 0;
    unsigned frame_ = 1;
};
