#include "platform/runtime/ControlDriver.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/app/Application.hpp"
#include "platform/app/OwnFiles.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/Window.hpp"
#include "platform/runtime/HeadlessStart.hpp"
#include "platform/runtime/StateDump.hpp"
#include "platform/runtime/TimelinePlayer.hpp"

namespace {
using nlohmann::json;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kLongestRun = 86400;                 // seconds, a day, as for --seconds
constexpr size_t kLongestLine = 1 << 20;              // bytes of one command
constexpr long kAnyDepth = 1 << 20;                   // levels below a dump's "under" paths
constexpr const char* kCommands[] = {"step", "until", "events", "dump", "screenshot", "quit"};

int Refuse(const std::string& line) {
    std::fprintf(stderr, "quillmarsh: %s\n", line.c_str());
    return 2;
}

json Failure(const std::string& why) { return {{"ok", false}, {"error", why}}; }

// Text from outside (a save, a timeline) may not be valid UTF-8; the answer still goes out.
std::string AsText(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// One name or a list of names, as a dump filter gives them; false when it is neither.
bool ReadNames(const json& v, std::vector<std::string>& out) {
    if (v.is_string()) {
        out.push_back(v.get<std::string>());
        return true;
    }
    if (!v.is_array() || v.empty()) return false;
    for (const json& n : v) {
        if (!n.is_string()) return false;
        out.push_back(n.get<std::string>());
    }
    return true;
}

// The object at `root` or below it, at most `depth` levels down.
bool Under(const std::string& path, const std::string& root, long depth) {
    if (path.compare(0, root.size(), root) != 0) return false;
    if (path.size() == root.size()) return true;
    return path[root.size()] == '/' && std::count(path.begin() + static_cast<std::ptrdiff_t>(root.size()), path.end(), '/') <= depth;
}

// The paths a dump keeps with how many levels below each: whole subtrees for a name or a list of
// names, or {PATH: LEVELS}.
bool ReadRoots(const json& v, std::vector<std::pair<std::string, long>>& out) {
    if (!v.is_object()) {
        std::vector<std::string> names;
        if (!ReadNames(v, names)) return false;
        for (std::string& n : names) out.emplace_back(std::move(n), kAnyDepth);
        return true;
    }
    if (v.empty()) return false;
    for (auto& [path, levels] : v.items()) {
        if (!levels.is_number_integer() || levels.get<long long>() < 0) return false;
        out.emplace_back(path, static_cast<long>(std::min<long long>(levels.get<long long>(), kAnyDepth)));
    }
    return true;
}

bool HasComponent(const GameObject& go, const std::vector<std::string>& types) {
    for (auto& c : go.components())
        for (const std::string& t : types)
            if (c->type().name == t) return true;
    return false;
}

// One driven run: the engine, the events still to come and the frames run so far.
class ControlledRun {
public:
    ControlledRun(const RunOptions& o, Engine& engine, std::unique_ptr<Window>& window, Timeline first)
        : options_(o), engine_(engine), window_(window), player_(std::move(first)) {}

    // The answer to one command line; `quit` is set when it says so.
    json Answer(const std::string& line, bool& quit) {
        if (line.size() > kLongestLine) return Failure(fmt::format("a command is at most {} bytes", kLongestLine));
        const json c = json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (c.is_discarded() || !c.is_object())
            return Failure("a command is one JSON object: {\"step\": N}, {\"until\": S}, {\"events\": [...]}, "
                           "{\"dump\": {}}, {\"screenshot\": FILE} or {\"quit\": true}");
        const char* name = nullptr;
        for (const char* k : kCommands)
            if (c.contains(k)) {
                if (name) return Failure(fmt::format("one command a line, not both '{}' and '{}'", name, k));
                name = k;
            }
        if (!name || c.size() != 1) return Failure("unknown command: " + Log::Quote(AsText(c)));
        const json& v = c[name];
        const std::string command = name;
        if (command == "step") return Step(v);
        if (command == "until") return Until(v);
        if (command == "events") return AddEvents(v);
        if (command == "dump") return Dump(v);
        if (command == "screenshot") return Shoot(v);
        if (v != true) return Failure("\"quit\" takes true");
        quit = true;
        return Where();
    }

    // Writes the recorded timeline and the final dump the options ask for; the line why not.
    std::string Finish() {
        if (!options_.record.empty()) {
            // One event a line, to read and share.
            std::string text = "{\"events\": [";
            const json events = player_.timeline().ToJson()["events"];
            for (size_t i = 0; i < events.size(); ++i) text += (i ? ",\n  " : "\n  ") + AsText(events[i]);
            text += "\n]}\n";
            if (std::string why = OwnFiles::WriteWhole(options_.record, text); !why.empty())
                return fmt::format("timeline {} not written: {}", Log::Quote(options_.record), why);
        }
        if (std::string why; !options_.dump.empty() && !WriteStateDump(engine_, options_.dump, why))
            return fmt::format("dump {} not written: {}", Log::Quote(options_.dump), why);
        return {};
    }

private:
    double lastFrameTime() const { return static_cast<double>(frame_ - 1) * kFrame; }
    double nextFrameTime() const { return static_cast<double>(frame_) * kFrame; }

    json Where() const {
        return {{"ok", true},
                {"frame", frame_},
                {"seconds", nextFrameTime()},
                {"scene", SceneManager::ActiveSceneName()},
                {"time", Time::time()},
                {"quit", Application::quitRequested()}};
    }

    json Step(const json& v) {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > kLongestRun * 60)
            return Failure("\"step\" needs a whole number of frames from 0 to 5184000");
        return Run(v.get<long>());
    }

    // As far as a --seconds run of that length goes: the same count of frames.
    json Until(const json& v) {
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > kLongestRun)
            return Failure("\"until\" needs the seconds of the run from 0 to 86400");
        const long target = std::lround(static_cast<double>(v.get<float>()) / kFrame);
        return Run(std::max(0L, target - frame_));
    }

    json Run(long frames) {
        for (long i = 0; i < frames && !Application::quitRequested(); ++i) {
            if (std::string bad = player_.Apply(nextFrameTime()); !bad.empty()) return Failure(bad);
            if (window_) window_->PumpEvents();
            engine_.RunFrame(kFrame);
            ++frame_;
        }
        return Where();
    }

    // Events in the timeline's own form; one without "t" comes with the next frame. Either all of
    // them go in or none.
    json AddEvents(const json& v) {
        if (!v.is_array()) return Failure("\"events\" needs a list of timeline events");
        json timed = v;
        for (json& e : timed)
            if (e.is_object() && !e.contains("t")) e["t"] = nextFrameTime();
        std::string error;
        auto more = Timeline::FromJson(json{{"events", timed}}, "events", error);
        if (!more) return Failure(error);
        for (const TimelineEvent& e : more->events()) {
            if (e.kind == TimelineEvent::Kind::Screenshot)
                return Failure("a driven run takes its pictures with {\"screenshot\": FILE}");
            // The replay of the recorded timeline must hand each event out at the same frame.
            if (frame_ > 0 && e.t <= lastFrameTime() + 1e-9)
                return Failure(fmt::format("an event at {} s is past: the run's next frame is at {} s", e.t,
                                           nextFrameTime()));
            if (std::string bad = TimelinePlayer::UnknownButton(e); !bad.empty()) return Failure(bad);
        }
        player_.Add(*more);
        return {{"ok", true}, {"added", more->events().size()}};
    }

    json Dump(const json& v) {
        if (v == true || (v.is_object() && v.empty())) return {{"ok", true}, {"state", DumpState(engine_)}};
        std::vector<std::pair<std::string, long>> roots;
        std::vector<std::string> types;
        bool known = v.is_object();
        for (auto& [key, value] : v.items()) known = known && (key == "under" || key == "component");
        if (!known || (v.contains("under") && !ReadRoots(v["under"], roots)) ||
            (v.contains("component") && !ReadNames(v["component"], types)))
            return Failure("\"dump\" takes true or {\"under\": PATH, [PATHS] or {PATH: LEVELS BELOW IT}, "
                           "\"component\": TYPE or [TYPES]}");
        auto keep = [&](const GameObject& go) {
            if (!types.empty() && !HasComponent(go, types)) return false;
            if (roots.empty()) return true;
            const std::string path = ObjectPath(go);
            return std::any_of(roots.begin(), roots.end(), [&](const auto& r) { return Under(path, r.first, r.second); });
        };
        return {{"ok", true}, {"state", DumpState(engine_, keep)}};
    }

    // Draws the game as the last frame left it; drawing changes nothing in the game.
    json Shoot(const json& v) {
        if (!v.is_string() || v.get<std::string>().empty()) return Failure("\"screenshot\" needs a PNG file name");
        const std::string path = v.get<std::string>();
        if (!window_ && !renderer_) renderer_ = OpenOffscreenRenderer(engine_, options_, window_);
        if (!renderer_ || !renderer_->ready()) return Failure("this run cannot draw");
        window_->SetDrawing(true);
        renderer_->Render();
        window_->WaitForDrawing();
        window_->SetDrawing(false);
        std::string why;
        if (!Screenshot::Save(path, window_->drawableWidth(), window_->drawableHeight(), why))
            return Failure(fmt::format("screenshot {} not written: {}", Log::Quote(path), why));
        return {{"ok", true}, {"screenshot", path}};
    }

    const RunOptions& options_;
    Engine& engine_;
    std::unique_ptr<Window>& window_;
    Renderer* renderer_ = nullptr;
    TimelinePlayer player_;
    long frame_ = 0;
};
}  // namespace

int RunControlled(const RunOptions& o, std::istream& commands, std::ostream& answers) {
    Timeline first;
    if (!o.input.empty()) {
        std::string error;
        auto timeline = Timeline::Load(o.input, error);
        if (!timeline) return Refuse(error);
        for (const TimelineEvent& e : timeline->events())
            if (e.kind == TimelineEvent::Kind::Screenshot)
                return Refuse(o.input + ": a driven run takes its pictures with {\"screenshot\": FILE}");
        first = std::move(*timeline);
    }
    if (const std::string bad = PrepareHeadlessRun(o); !bad.empty()) return Refuse(bad);
    // The window, opened at the first screenshot, outlives the engine and its renderer.
    std::unique_ptr<Window> window;
    Engine engine;
    AddHeadlessServices(engine);
    if (const std::string bad = LoadFirstScene(engine, o.scene); !bad.empty()) return Refuse(bad);

    ControlledRun run(o, engine, window, std::move(first));
    std::string line;
    bool quit = false;
    while (!quit && std::getline(commands, line)) {
        json answer = run.Answer(line, quit);
        const std::string bad = quit ? run.Finish() : "";
        answers << AsText(bad.empty() ? answer : Failure(bad)) << std::endl;
        if (!bad.empty()) return Refuse(bad);
    }
    // The commands ran out: the run ends as a quit would.
    if (!quit)
        if (const std::string bad = run.Finish(); !bad.empty()) return Refuse(bad);
    return 0;
}
