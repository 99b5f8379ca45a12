/*
 * Makes the render module's component types known to ComponentRegistry, one template call per
 * type. Nothing here discovers types by itself, so a further component class needs its own line in
 * this function.
 */
#include "platform/render/Register.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/Glow.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Rig.hpp"

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Glow>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<RenderSettings>();
    ComponentRegistry::Register<Rig>();
}
