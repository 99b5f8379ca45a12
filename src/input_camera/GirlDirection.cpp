#include "input_camera/GirlDirection.hpp"

void GirlDirection::Start() { Offset = transform().position() - Player->transform().position(); }

void GirlDirection::LateUpdate() {
    // Aimed at the pointer's own height, so it never tilts; from where it stood last frame.
    const Vector3 girl = Girl->transform().position();
    transform().LookAt({girl.x, transform().position().y, girl.z});
    transform().SetPosition(Player->transform().position() + Offset);
}
