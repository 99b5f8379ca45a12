#include "platform/runtime/GameServices.hpp"

#include <fmt/format.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Register.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/OwnFiles.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/assets/SceneLoader.hpp"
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
#include "platform/ui/AdvertSystem.hpp"
#include "platform/ui/Register.hpp"
#include "platform/ui/UiSystem.hpp"

void AddGameServices(Engine& engine, bool recordAudio) {
    // Frame order: input before the UI routes it; animators before the sounds they trigger.
    engine.AddSubsystem<InputSystem>();
    engine.AddSubsystem<UiSystem>();
    // After the UI: a tap on a video's close button reaches its handler in the same frame.
    auto& adverts = engine.AddSubsystem<AdvertSystem>();
    engine.AddSubsystem<PhysicsWorld>();
    engine.AddSubsystem<AnimationSystem>();
    engine.AddSubsystem<ParticleSimulation>();  // effects move with or without a window
    auto& audio = engine.AddSubsystem<AudioSystem>(recordAudio ? AudioOutput::Recording : AudioOutput::DeviceLater);
    // Game sounds rest while the game has no focus or a video plays.
    InputSystem::AddFocusListener([&audio, &adverts](bool focused) {
        audio.SetPaused(!focused || adverts.service().videoPlaying());
    });
    adverts.OnVideoPlaying([&audio](bool playing) { audio.SetPaused(playing || !InputSystem::focused()); });
}

void OpenDeviceServices(Engine& engine) {
    engine.GetSubsystem<AudioSystem>()->OpenDevice();
    engine.GetSubsystem<InputSystem>()->EnableGamePads();
}

void LayShadowsOnSurfaces(Renderer& renderer) {
    const LayerMask surfaces{LayerMask::Of(LayerFromName("Ground")).value | LayerMask::Of(LayerFromName("Block")).value};
    // The mask is captured by value because the renderer calls the probe after this function has
    // returned.
    renderer.SetGroundProbe([surfaces](const Vector3& from) -> std::optional<float> {
        constexpr float kReach = 50.0f;  // deeper than any pit a character can stand over
        RaycastHit hit;
        if (!Physics::Raycast(from, Vec3::down, kReach, hit, surfaces)) return std::nullopt;
        return hit.point.y;
    });
}

Renderer* StartWindowedGame(Engine& engine, Window& window, const std::string& scene, std::string& error) {
    AddGameServices(engine, /*recordAudio=*/false);
    Renderer& renderer = AddRenderer(engine, window);
    LayShadowsOnSurfaces(renderer);
    if (!renderer.ready()) Log::Writef("The game cannot draw: {}", renderer.error());
    engine.SetSceneLoader(SceneLoader::Load);
    auto first = SceneLoader::Load(scene, error);
    if (!first) return nullptr;
    engine.SetScene(std::move(first));
    return &renderer;
}

void RegisterPlatformComponents() {
    RegisterPhysicsComponents();
    RegisterAnimationComponents();
    RegisterAudioComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
}

std::string SetUpFolders(const std::string& dataDir) {
    if (!dataDir.empty()) Application::SetDataDirectory(dataDir);
    const std::string root = Application::persistentDataPath();
    // The deepest file the game keeps, "<root>/data/StreamingAssets/quillmarsh.db-journal", must fit too.
    constexpr size_t kDeepestInside = 64;
    if (root.size() + kDeepestInside >= PATH_MAX)
        return fmt::format("the data folder's path is too long ({} characters): {}", root.size(), Log::Quote(root));
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (!std::filesystem::is_directory(root))
        return fmt::format("cannot use {} as the data folder: {}", Log::Quote(root),
                           std::filesystem::exists(root) || !ec ? "it is not a folder" : ec.message());
    if (::access(root.c_str(), W_OK | X_OK) != 0)
        return fmt::format("cannot use {} as the data folder: it is not writable", Log::Quote(root));
    // One game per folder: two would write over each other's settings and save.
    if (std::string why = OwnFiles::LockFolder(root); !why.empty()) return why;
    if (std::string why = OwnFiles::MakeFolder(Application::dataPath()); !why.empty())
        return fmt::format("cannot use {} as the data folder: {}", Log::Quote(root), why);
    // The game plays on without a log file rather than append to a link's target.
    const std::string log = root + "/quillmarsh.log";
    if (std::string why = OwnFiles::Refusal(log); !why.empty() || !Log::SetFile(log))
        Log::Write(why.empty() ? fmt::format("cannot open the log {}", Log::Quote(log)) : why);
    return {};
}
