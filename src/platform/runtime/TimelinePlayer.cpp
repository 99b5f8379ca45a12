#include "platform/runtime/TimelinePlayer.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {
TouchPhase PhaseOf(const std::string& p) {
    if (p == "began") return TouchPhase::Began;
    if (p == "moved") return TouchPhase::Moved;
    if (p == "ended") return TouchPhase::Ended;
    if (p == "canceled") return TouchPhase::Canceled;
    return TouchPhase::Stationary;
}

// Every object path and name in the game's scene files, read once: a click on one of them
// that misses is a matter of timing (the scene is still loading), any other is a typo.
const std::set<std::string>& PathsInAnyScene() {
    static const std::set<std::string> paths = [] {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(Application::assetsPath() + "/scenes", ec)) {
            if (f.path().extension() != ".json") continue;
            std::string error;
            if (auto scene = SceneLoader::Load(f.path().stem().string(), error))
                for (const GameObject* g : scene->AllObjects()) {
                    out.insert(ObjectPath(*g));
                    out.insert(g->name);
                }
        }
        return out;
    }();
    return paths;
}

// The scene holds the object, shown or not: a path from a root, or a name anywhere.
bool SceneHolds(const Scene& scene, const std::string& pathOrName) {
    if (pathOrName.find('/') != std::string::npos) return scene.FindByPath(pathOrName) != nullptr;
    for (const GameObject* g : scene.AllObjects())
        if (g->name == pathOrName && !g->isDestroyed()) return true;
    return false;
}
}  // namespace

std::string TimelinePlayer::Apply(double now) {
    for (const TimelineEvent& e : timeline_.TakeDue(now)) {
        switch (e.kind) {
            case TimelineEvent::Kind::Touch: Input::InjectTouch(e.touchId, PhaseOf(e.phase), e.position); break;
            case TimelineEvent::Kind::Axis: Input::SetAxis(e.name, e.value); break;
            case TimelineEvent::Kind::Key: Input::InjectKey(e.name, e.down); break;
            case TimelineEvent::Kind::Screenshot: screenshots_.push_back(e.name); break;
            case TimelineEvent::Kind::Focus: InputSystem::SetFocused(e.down); break;
            case TimelineEvent::Kind::Click: {
                if (std::string bad = UnknownButton(e); !bad.empty()) return bad;
                UiSystem* ui = Engine::Service<UiSystem>();
                if (!ui || !ui->ClickButton(e.name))
                    Log::Writef("Timeline: no button to click at '{}'", Log::Quote(e.name));
                break;
            }
        }
    }
    return {};
}

std::string TimelinePlayer::UnknownButton(const TimelineEvent& e) {
    if (e.kind != TimelineEvent::Kind::Click) return {};
    // A hidden button, or one of a scene not loaded yet, is a miss the game decides on; a path no
    // scene holds at all is a fault in the timeline.
    const Scene* scene = Engine::CurrentScene();
    if ((scene && SceneHolds(*scene, e.name)) || PathsInAnyScene().count(e.name)) return {};
    return fmt::format("timeline click at {} s: scene {} has no button '{}'", e.t, scene ? scene->name() : "(none)",
                       Log::Quote(e.name));
}

std::vector<std::string> TimelinePlayer::TakeScreenshots() { return std::exchange(screenshots_, {}); }

bool TimelinePlayer::wantsScreenshots() const {
    for (const TimelineEvent& e : timeline_.events())
        if (e.kind == TimelineEvent::Kind::Screenshot) return true;
    return false;
}
