#include "input_camera/CameraControll.hpp"

#include "platform/core/Time.hpp"
#include "player/Hero.hpp"

void CameraControll::Start() { Offset = transform().position() - Player->transform().position(); }

void CameraControll::LateUpdate() {
    transform().SetPosition(Player->transform().position() + Offset);
    // The position still follows the hero, so the won level's camera turns at its offset point.
    if (Hero::winning) transform().Rotate({0, speed * Time::deltaTime(), 0});
}
