#include "platform/render/ParticleSimulation.hpp"

#include "platform/render/ParticleSystem.hpp"

void ParticleSimulation::Animate(float dt) {
    Scene* scene = Engine::CurrentScene();
    if (!scene || dt <= 0) return;
    // Effects on hidden objects keep their particles but stand still until shown again.
    for (Transform* root : scene->roots())
        for (ParticleSystem* ps : root->gameObject().GetComponentsInChildren<ParticleSystem>())
            if (ps->enabled()) ps->Simulate(dt);
}
