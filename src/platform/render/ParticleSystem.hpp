#pragma once
// A burst effect (blood, sparks, dust): Play throws `count` particles out of the object's
// position in random directions; each flies, falls with `gravity`, fades and is gone after
// `lifetime` seconds of game time.
#include <vector>

#include "platform/core/Reflect.hpp"

class ParticleSystem : public Component {
public:
    int count = 20;
    // Starting speed in units per second (each particle gets 50 to 100 % of it).
    float speed = 3.0f;
    Color color{0.6f, 0.05f, 0.05f, 1};
    // Width of one particle in world units.
    float size = 0.15f;
    float lifetime = 0.6f;
    // Downward pull in units per second squared.
    float gravity = 9.8f;
    // Bursts once when the object first becomes active and enabled.
    bool playOnAwake = false;
    // Width of a bright flash at the burst's origin that lights up and dies within a blink, so
    // a hit reads on a small screen (0: none).
    float flash = 0;
    // Particles that add their light to what lies behind them (sparks) instead of covering it.
    bool additive = false;

    // One particle in flight, in world space.
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
    };

    // Throws a new burst (on top of any still flying).
    void Play();
    // Removes every particle at once.
    void Stop();
    // How long a flash lasts, in seconds of game time.
    static constexpr float kFlashTime = 0.12f;

    // True while any particle is still flying or the flash still shows.
    bool isPlaying() const { return !particles_.empty() || flashAge_ < kFlashTime; }
    // Moves and ages the particles by `dt` seconds of game time; called by ParticleSimulation.
    void Simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    // The flash of the last burst: where it is, and 0..1 of its short life (1 or more: over).
    const Vector3& flashOrigin() const { return flashOrigin_; }
    float flashProgress() const { return flashAge_ / kFlashTime; }

    // Joins the effects the simulation moves (and bursts once if it plays on awake).
    void OnEnable() override;
    void OnDisable() override;

    QM_COMPONENT(ParticleSystem, fields(count, speed, color, size, lifetime, gravity, playOnAwake, flash, additive), ops(Play, Stop))

private:
    std::vector<Particle> particles_;
    bool playedOnAwake_ = false;
    Vector3 flashOrigin_{0, 0, 0};
    float flashAge_ = kFlashTime;
};
