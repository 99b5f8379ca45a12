/*
 * Gathers the running game into one JSON object: scene, clock, objects with their components, then
 * what the subsystems, Application and Log report. Both DumpState forms share one body, and
 * WriteStateDump turns the unfiltered result into a text file. The engine is only read.
 */
#include "platform/runtime/StateDump.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/OwnFiles.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Reflect.hpp"
#include "platform/core/Time.hpp"

namespace {
using nlohmann::json;

json DumpObject(const GameObject& go) {
    const Transform& t = go.transform();
    json o = {{"path", ObjectPath(go)},
              {"name", go.name},
              {"tag", go.tag},
              {"layer", go.layer},
              {"active", go.activeSelf()},
              {"activeInHierarchy", go.activeInHierarchy()},
              {"position", FieldCodec<Vector3>::Write(t.position())},
              {"rotation", FieldCodec<Quaternion>::Write(t.rotation())},
              {"localScale", FieldCodec<Vector3>::Write(t.localScale())}};
    json comps = json::array();
    for (auto& c : go.components()) {
        // The transform is itself in the component list; its values already stand on the object,
        // so it is not listed again.
        if (c.get() == &t) continue;
        const TypeInfo& type = c->type();
        json fields = json::object();
        // Fields come from the type's registered list, so a member that is not registered there
        // does not show up in the dump.
        for (const FieldInfo& f : type.fields) fields[f.name] = f.write(*c);
        json entry = {{"type", type.name}, {"enabled", c->enabled()}, {"fields", std::move(fields)}};
        if (auto* animator = dynamic_cast<const Animator*>(c.get())) entry["animator"] = animator->StateJson();
        comps.push_back(std::move(entry));
    }
    o["components"] = std::move(comps);
    return o;
}
}  // namespace

json DumpState(const Engine& engine) {
    return DumpState(engine, [](const GameObject&) { return true; });
}

json DumpState(const Engine& engine, const std::function<bool(const GameObject&)>& keep) {
    // `keep` narrows only "objects"; time, sounds, subsystem parts and log are written in full.
    // Without a scene, "scene" is empty text and "objects" an empty array, so readers find both
    // keys either way.
    json out;
    Scene* scene = engine.scene();
    out["scene"] = scene ? scene->name() : "";
    out["time"] = Time::time();
    out["unscaledTime"] = Time::unscaledTime();
    out["frame"] = Time::frameCount();
    out["timeScale"] = Time::timeScale();
    out["fixedDeltaTime"] = Time::fixedDeltaTime();
    json objects = json::array();
    if (scene)
        for (GameObject* go : scene->AllObjects())
            if (keep(*go)) objects.push_back(DumpObject(*go));
    out["objects"] = std::move(objects);
    if (auto* audio = engine.GetSubsystem<AudioSystem>()) out["sounds"] = audio->EventsJson();
    // Subsystems write straight into the top-level object and share its key names. The three keys
    // set after this would replace a subsystem's entry of the same name.
    engine.ForEachSubsystem([&out](const Subsystem& s) { s.DumpState(out); });
    out["openedUrl"] = Application::lastOpenedUrl();
    out["quitRequested"] = Application::quitRequested();
    out["log"] = Log::Lines();
    return out;
}

bool WriteStateDump(const Engine& engine, const std::string& path, std::string& error) {
    // Text from outside (a save, a timeline) may not be valid UTF-8; the dump still gets written.
    const std::string text = DumpState(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // An empty text from WriteWhole means success, which is what the return value tests.
    error = OwnFiles::WriteWhole(path, text);
    return error.empty();
}
