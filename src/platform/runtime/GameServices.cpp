#include "platform/runtime/GameServices.hpp"

#include <filesystem>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Register.hpp"
#include "platform/app/Application.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/Register.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Register.hpp"
#include "platform/render/ParticleSimulation.hpp"
#include "platform/render/Register.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Register.hpp"
#include "platform/ui/UiSystem.hpp"

void AddGameServices(Engine& engine, bool recordAudio) {
    // Frame order: input before the UI routes it; animators before the sounds they trigger.
    engine.AddSubsystem<InputSystem>();
    engine.AddSubsystem<UiSystem>();
    engine.AddSubsystem<PhysicsWorld>();
    engine.AddSubsystem<AnimationSystem>();
    engine.AddSubsystem<ParticleSimulation>();  // effects move with or without a window
    auto& audio = engine.AddSubsystem<AudioSystem>(recordAudio ? AudioOutput::Recording : AudioOutput::Device);
    InputSystem::AddFocusListener([&audio](bool focused) { audio.SetPaused(!focused); });
}

void LayShadowsOnSurfaces(Renderer& renderer) {
    const LayerMask surfaces{LayerMask::Of(LayerFromName("Ground")).value | LayerMask::Of(LayerFromName("Block")).value};
    renderer.SetGroundProbe([surfaces](const Vector3& from) -> std::optional<float> {
        constexpr float kReach = 50.0f;  // deeper than any pit a character can stand over
        RaycastHit hit;
        if (!Physics::Raycast(from, Vec3::down, kReach, hit, surfaces)) return std::nullopt;
        return hit.point.y;
    });
}

void RegisterPlatformComponents() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
}

void SetUpFolders(const std::string& dataDir) {
    if (!dataDir.empty()) Application::SetDataDirectory(dataDir);
    std::error_code ec;
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    std::filesystem::create_directories(Application::dataPath(), ec);
    Log::SetFile(Application::persistentDataPath() + "/quillmarsh.log");
}
