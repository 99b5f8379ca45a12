#include "player/Hero.hpp"

#include <array>
#include <string_view>

#include "platform/app/Application.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Physics.hpp"
#include "player/Layertriscript.hpp"

namespace {
// The run: stick x -20 x step x 10 x 3 per unit, 12 units per second at the normal step.
constexpr float kRunFactor = -20.0f * 10.0f * 3.0f;
constexpr float kJumpRise = 5.0f;
constexpr float kJumpImpulse = 28.0f;
constexpr float kBlockPush = 5.0f;
constexpr float kPressDown = 2.0f;
constexpr float kGroundProbeRadius = 1.0f;
constexpr float kJumpHeldEnd = 0.25f;
constexpr float kJumpLongestEnd = 1.0f;
constexpr float kGirlWalkSpeed = 3.0f;
constexpr float kGirlReach = 1.2f;
constexpr float kAlertSeconds = 3.0f;
constexpr float kRadToDeg = 57.29578f;

// States in which the hero turns toward the stick but stands.
constexpr std::array<std::string_view, 6> kStandingStates = {
    "Block", "attack1Combo", "attack2Combo", "attack2center", "360low", "360high"};
}  // namespace

void Hero::Start() {
    SwordAttack = false;
    Dead = false;
    winning = false;
    anim = GetComponent<Animator>();
    Rbody = GetComponent<Rigidbody>();
    CapsuleCol = GetComponent<CapsuleCollider>();
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) cam = &camera->transform();
    if (GameObject* vfx = GameObject::FindWithTag("SwordVFX")) SwordVFX = vfx->GetComponent<ParticleSystem>();
    mydeadpostion = transform().position();
    FPSBlood->SetActive(false);
    target->SetActive(true);
    if (SwordVFX) SwordVFX->Stop();
    Application::ClearCache();
}

void Hero::FixedUpdate() {
    // Kept up to date also while dead or after the win.
    anim->SetBool("Isground", IsGrounded() || ISBlock());
    if (Dead) return;
    if (winning) {
        WalkToGirl();
        return;
    }
    const float dt = Time::deltaTime();
    AttackOneTime += dt;
    AttackTwoTime += dt;
    JumpTime += dt;
    if (JumpTime > kJumpLongestEnd && Jumpstatus) StopJump();
    GetInput();
    if (input.x == 0 && input.y == 0) return;
    calculateDirection();
    Rotate();
    if (InStandingState()) return;
    if (Jumpstatus && JumpTime > kJumpHeldEnd) StopJump();
    move();
}

bool Hero::InStandingState() const {
    for (std::string_view s : kStandingStates)
        if (anim->IsInState(std::string(s))) return true;
    return false;
}

void Hero::WalkToGirl() {
    if (Wepon) HandWepones->SetActive(false);
    const Vector3 here = transform().position();
    const Vector3 girl = Girl->transform().position();
    if (Distance(here, girl) > kGirlReach) {
        // Placed directly, not through the body, at 3 units per game second.
        transform().SetPosition(MoveTowards(here, girl, kGirlWalkSpeed * Time::deltaTime()));
        anim->SetBool("MovetoKiss", true);
        JoystickPanel->WinningPanel();
    } else {
        transform().LookAt(Vector3(girl.x, here.y, girl.z));
        anim->SetBool("Kiss", true);
    }
    Wepon = false;
}

void Hero::GetInput() {
    input.x = joystick->Horizontal();
    input.y = joystick->Vertical();
    anim->SetFloat("InputH", input.x);
    anim->SetFloat("InputV", input.y);
}

void Hero::StopInput() {
    input = Vector2(0, 0);
    anim->SetFloat("InputH", 0);
    anim->SetFloat("InputV", 0);
}

void Hero::calculateDirection() {
    // Stick up is 0 degrees, stick right 90; the camera's yaw makes it camera-relative.
    angle = std::atan2(input.x, input.y) * kRadToDeg;
    if (cam) angle += cam->eulerAngles().y;
}

void Hero::Rotate() {
    targetrotation = Euler(0, angle, 0);
    transform().SetRotation(Slerp(transform().rotation(), targetrotation, turnspeed * Time::deltaTime()));
}

Vector3 Hero::RotatewithView() {
    // Negated here because the run factor negates again. Without a camera the stick steers in
    // the world's frame; returning the vector as it is would run him against the stick.
    if (!cam) return -MoveVector;
    // The camera's pitch and roll count too.
    const Vector3 turned = Normalized(cam->rotation() * MoveVector);
    return -turned * glm::length(MoveVector);
}

void Hero::move() {
    // y is left from the last step and takes part in the turn and the length.
    MoveVector.x = input.x;
    MoveVector.z = input.y;
    MoveVector = RotatewithView();
    const float dt = Time::deltaTime();
    const Vector3 run{MoveVector.x * kRunFactor * dt, 0, MoveVector.z * kRunFactor * dt};
    if (Jumpstatus) {
        Rbody->SetVelocity(Vector3(run.x, kJumpRise, run.z));
        StopInput();
        return;
    }
    if (IsGrounded() || ISBlock()) {
        if (!IsGrounded() && ISBlock()) {
            // On a block alone he is pushed off along x and pressed down, not walked.
            Rbody->AddForce(Vector3(kBlockPush, 0, 0), ForceMode::Impulse);
            Rbody->AddForce(Vector3(0, -kPressDown, 0), ForceMode::Impulse);
        } else if (Layertriscript::isEmpty()) {
            Rbody->AddForce(Vector3(0, -kPressDown, 0), ForceMode::Impulse);
        } else {
            Rbody->SetVelocity(run);
        }
        return;
    }
    // No steering in a fall.
    StopInput();
}

bool Hero::IsGrounded() {
    anim->SetInteger("fall", 1);
    return Touches(GroundLayer);
}

bool Hero::ISBlock() { return Touches(BlockLayer); }

bool Hero::Touches(LayerMask layers) const {
    // From the collider's centre down to its lowest point, widened by the probe's radius: he
    // counts as standing while up to 1.0 above the surface.
    const Bounds b = CapsuleCol->bounds();
    const Vector3 bottom{b.center.x, b.min().y, b.center.z};
    return Physics::CheckCapsule(b.center, bottom, kGroundProbeRadius, layers);
}

void Hero::Jump() {
    if (Dead || winning) return;
    // A block alone is no footing for a jump.
    if (!IsGrounded()) return;
    if (Alert) {
        AlertImage->SetEnabled(true);
        AlertText->SetEnabled(true);
        AlertText->text = kJumpRefusal;
        StartSequence(AlertEnabled());
        return;
    }
    Jumpstatus = true;
    StartJump();
}

void Hero::StartJump() {
    JumpTime = 0;
    Rbody->AddForce(Vec3::up * kJumpImpulse, ForceMode::Impulse);
    anim->SetBool("Isground", false);
    anim->SetBool("jump", true);
}

void Hero::StopJump() {
    StopInput();
    // Only changes anything while the hero has a parent.
    transform().SetPosition(transform().localPosition());
    anim->SetBool("Isground", true);
    anim->SetBool("jump", false);
    Jumpstatus = false;
}

Sequence Hero::AlertEnabled() {
    co_await Wait(kAlertSeconds);
    AlertText->SetEnabled(false);
    AlertImage->SetEnabled(false);
}
