/*
 * Play adds particles at the object's position and restarts the flash clock, Simulate advances
 * both and drops expired particles, and Stop ends both at once. Particles live in world space, so
 * moving the object later does not drag them along.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Random.hpp"
#include "platform/core/Registry.hpp"

void ParticleSystem::OnEnable() {
    Registry<ParticleSystem>::Join(*this);
    if (playOnAwake && !playedOnAwake_) {
        playedOnAwake_ = true;
        Play();
    }
}

void ParticleSystem::OnDisable() { Registry<ParticleSystem>::Leave(*this); }

void ParticleSystem::Play() {
    const Vector3 origin = transform().position();
    if (flash > 0) {
        flashOrigin_ = origin;
        flashAge_ = 0;
    }
    for (int i = 0; i < count; ++i) {
        // A uniform direction on the sphere, from the seeded stream kept for looks.
        const float z = Random::LooksRange(-1.0f, 1.0f);
        const float a = Random::LooksRange(0.0f, 2.0f * std::numbers::pi_v<float>);
        // Gives dir length 1 for any z: z = 0.6 makes r 0.8.
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        const Vector3 dir{r * std::cos(a), z, r * std::sin(a)};
        particles_.push_back({origin, dir * speed * Random::LooksRange(0.5f, 1.0f), 0});
    }
}

void ParticleSystem::Stop() {
    particles_.clear();
    flashAge_ = kFlashTime;
}

void ParticleSystem::Simulate(float dt) {
    // Capped at kFlashTime, where flashProgress reads 1 and the flash counts as over.
    flashAge_ = std::min(flashAge_ + dt, kFlashTime);
    for (Particle& p : particles_) {
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}
