#include "platform/render/ParticleSimulation.hpp"

#include "platform/core/Registry.hpp"
#include "platform/render/ParticleSystem.hpp"

void ParticleSimulation::Animate(float dt) {
    Scene* scene = Engine::CurrentScene();
    if (!scene || dt <= 0) return;
    // Effects on hidden objects keep their particles but stand still until shown again.
    Registry<ParticleSystem>::ForEachIn(*scene, [dt](ParticleSystem& ps) { ps.Simulate(dt); });
}
