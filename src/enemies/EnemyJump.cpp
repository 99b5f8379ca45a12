/*
 * Pushes enemy-tagged bodies upward through one shared helper, so entering and staying differ only
 * in the impulse, and a collider without a rigidbody is left alone.
 */
#include "enemies/EnemyJump.hpp"

#include "enemies/EnemyTags.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {
void Lift(Collider& other, float impulse) {
    if (!IsEnemyTag(other.tag())) return;
    if (Rigidbody* body = other.attachedRigidbody())
        body->AddForce(Vector3{0, impulse, 0}, ForceMode::Impulse);
}
}  // namespace

void EnemyJump::OnTriggerEnter(Collider& other) { Lift(other, JumpValue); }

void EnemyJump::OnTriggerStay(Collider& other) { Lift(other, kStayLift); }
