#pragma once
// The six planes of a camera's view volume, to skip shapes that lie wholly outside it.
#include "platform/core/Math.hpp"

class Frustum {
public:
    // The planes of a GL view-projection matrix (each plane's normal points inward).
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);
        const glm::vec4 rows[4] = {m[0], m[1], m[2], m[3]};
        for (int i = 0; i < 3; ++i) {
            planes_[2 * i] = rows[3] + rows[i];
            planes_[2 * i + 1] = rows[3] - rows[i];
        }
        for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
    }
    // False only when the whole sphere lies outside one of the planes.
    bool Sees(const Vector3& centre, float radius) const {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

private:
    glm::vec4 planes_[6];
};
