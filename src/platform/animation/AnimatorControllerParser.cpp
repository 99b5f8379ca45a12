/*
 * Turns the JSON of an animator controller into the lists and name indexes of an
 * AnimatorController, checking keys, types and ranges on the way. Parse runs the readers in order
 * of dependence: parameters and clips first, then states, which point at clips, then transitions,
 * which refer to states and parameters by index. The first mistake stops the parse: Fail stores
 * one message and returns false, and each reader passes that false up to Parse. Entries read by
 * then stay in the controller, so after a failure it must be thrown away.
 */
#include "platform/animation/AnimatorControllerParser.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace {
// "states[2] 'attack1'" when the entry has a name, else "states[2]".
std::string EntryName(const char* list, size_t i, const nlohmann::json& j) {
    std::string entry = fmt::format("{}[{}]", list, i);
    if (j.is_object() && j.contains("name") && j["name"].is_string()) entry += " '" + j["name"].get<std::string>() + "'";
    return entry;
}

bool IsNumber(const nlohmann::json& j) { return j.is_number(); }

// A number field that may be left out; false when present but not a number in [lo, hi].
bool OptionalNumber(const nlohmann::json& j, const char* key, float& out, float lo, float hi) {
    // A missing key counts as success and leaves out untouched, so the default in the struct
    // stands. Callers whose key is required must test contains() themselves.
    if (!j.contains(key)) return true;
    if (!IsNumber(j[key])) return false;
    const float v = j[key].get<float>();
    // Both bounds belong to the range. The value is compared as a float, so a written 0.001 passes
    // a lower bound of 1e-3f.
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// Follows the same rule for missing keys; 0 and 1 are refused, as only true and false are JSON
// booleans.
bool OptionalBool(const nlohmann::json& j, const char* key, bool& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return false;
    out = j[key].get<bool>();
    return true;
}

// Upper bound for fields where only the lower bound is meant to matter.
constexpr float kHuge = 1e9f;
}  // namespace

bool AnimatorControllerParser::Fail(const std::string& entry, const std::string& message) {
    error_ = entry.empty() ? fmt::format("{}: {}", file_, message) : fmt::format("{}: {}: {}", file_, entry, message);
    return false;
}

// Also proves that j is an object, which the callers' later contains() and value() calls on it
// depend on. Refusing unknown keys means a misspelt "lenght" is reported instead of quietly
// leaving the default length.
bool AnimatorControllerParser::OnlyKeys(const nlohmann::json& j, const std::string& entry,
                                        std::initializer_list<const char*> keys) {
    if (!j.is_object()) return Fail(entry, "expects an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
        if (!known) return Fail(entry, fmt::format("unknown key '{}'", it.key()));
    }
    return true;
}

// Optional sections are skipped when absent, but states must be there. Keep the order of the
// calls: each name is looked up at once in what has been read so far, so a state read before the
// clips would find none.
bool AnimatorControllerParser::Parse(const nlohmann::json& j) {
    if (!OnlyKeys(j, "", {"parameters", "defaultState", "clips", "states", "transitions"})) return false;
    if (j.contains("parameters") && !ReadParameters(j["parameters"])) return false;
    if (j.contains("clips") && !ReadClips(j["clips"])) return false;
    if (!j.contains("states")) return Fail("", "no 'states'");
    if (!ReadStates(j["states"])) return false;
    if (j.contains("defaultState")) {
        const auto& d = j["defaultState"];
        // A value that is not a string gets -1 and so shares the error for an unknown name.
        // Without the key, defaultState stays 0, the first state, which exists because ReadStates
        // refuses an empty list.
        const int idx = d.is_string() ? c_.FindState(d.get<std::string>()) : -1;
        if (idx < 0) return Fail("defaultState", "names no state");
        c_.defaultState = idx;
    }
    if (j.contains("transitions") && !ReadTransitions(j["transitions"])) return false;
    return true;
}

// A parameter's place in the list is its index, which conditions and animators use from then on.
bool AnimatorControllerParser::ReadParameters(const nlohmann::json& list) {
    if (!list.is_array()) return Fail("parameters", "expects a list");
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& p = list[i];
        const std::string entry = EntryName("parameters", i, p);
        if (!OnlyKeys(p, entry, {"name", "type", "default"})) return false;
        if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty())
            return Fail(entry, "needs a 'name'");
        AnimatorParameter param;
        param.name = p["name"].get<std::string>();
        // A second entry of the same name would take over the index and leave the first out of
        // reach by name.
        if (c_.parameterIndex_.count(param.name)) return Fail(entry, "is declared twice");
        const std::string type = p.value("type", std::string());
        if (type == "bool") param.type = AnimatorParameterType::Bool;
        else if (type == "int") param.type = AnimatorParameterType::Int;
        else if (type == "float") param.type = AnimatorParameterType::Float;
        else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
        else return Fail(entry, "'type' must be \"bool\", \"int\", \"float\" or \"trigger\"");
        if (p.contains("default")) {
            const auto& d = p["default"];
            // A float takes any number, so 1 is fine, but an int refuses 1.0 because JSON parsing
            // makes that a floating value. Bools and triggers both take true or false, so a
            // trigger can start out set.
            const bool fits = param.type == AnimatorParameterType::Float ? d.is_number()
                              : param.type == AnimatorParameterType::Int ? d.is_number_integer()
                                                                         : d.is_boolean();
            if (!fits) return Fail(entry, fmt::format("'default' does not suit a {}", ParameterTypeName(param.type)));
            // One float field holds the default of each type: true becomes 1 and false 0.
            param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
        }
        // The index is taken before push_back, while the size still equals the position the entry
        // is about to get.
        c_.parameterIndex_[param.name] = static_cast<int>(c_.parameters.size());
        c_.parameters.push_back(param);
    }
    return true;
}

// Each clip is built in full before it moves into the controller's map. A clip without "joints" is
// valid and gets no tracks.
bool AnimatorControllerParser::ReadClips(const nlohmann::json& map) {
    if (!map.is_object()) return Fail("clips", "expects an object of clips by name");
    for (auto it = map.begin(); it != map.end(); ++it) {
        const std::string entry = fmt::format("clips '{}'", it.key());
        if (!OnlyKeys(it.value(), entry, {"joints"})) return false;
        AnimationClip clip;
        // value() returns a new object, either a copy or the empty default; binding it to a const
        // reference keeps it alive for the loop below.
        const auto& joints = it.value().value("joints", nlohmann::json::object());
        if (!joints.is_object()) return Fail(entry, "'joints' expects an object of key lists by joint name");
        for (auto jt = joints.begin(); jt != joints.end(); ++jt) {
            const std::string jointEntry = entry + " joint '" + jt.key() + "'";
            // An empty key list is refused, so each track made here has at least one key.
            if (!jt.value().is_array() || jt.value().empty()) return Fail(jointEntry, "expects a list of keys");
            std::vector<JointKey> keys;
            for (size_t k = 0; k < jt.value().size(); ++k) {
                const auto& key = jt.value()[k];
                const std::string keyEntry = fmt::format("{} key {}", jointEntry, k);
                if (!OnlyKeys(key, keyEntry, {"t", "rot"})) return false;
                JointKey jk;
                // OptionalNumber accepts a missing key, so the presence of "t" is tested first;
                // otherwise a key without a time would silently sit at 0.
                if (!key.contains("t") || !OptionalNumber(key, "t", jk.time, 0, 1))
                    return Fail(keyEntry, "'t' must be a number in 0..1");
                // A missing "rot" becomes null, fails is_array() and gets the same message as a
                // malformed one. The size is tested before the elements are indexed.
                const auto& rot = key.value("rot", nlohmann::json());
                if (!rot.is_array() || rot.size() != 3 || !rot[0].is_number() || !rot[1].is_number() ||
                    !rot[2].is_number())
                    return Fail(keyEntry, "'rot' must be [x, y, z] in degrees");
                jk.euler = {rot[0].get<float>(), rot[1].get<float>(), rot[2].get<float>()};
                keys.push_back(jk);
            }
            clip.tracks.emplace_back(jt.key(), std::move(keys));
        }
        c_.clips.emplace(it.key(), std::move(clip));
    }
    return true;
}

// Needs the clips in place, since a state's clip name is turned into a pointer here. A state's
// position in the list becomes the index that transitions and Play use.
bool AnimatorControllerParser::ReadStates(const nlohmann::json& list) {
    if (!list.is_array() || list.empty()) return Fail("states", "expects a list of at least one state");
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& s = list[i];
        const std::string entry = EntryName("states", i, s);
        if (!OnlyKeys(s, entry, {"name", "clip", "length", "loop", "speed", "events"})) return false;
        if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
            return Fail(entry, "needs a 'name'");
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        if (c_.stateIndex_.count(state.name)) return Fail(entry, "is declared twice");
        if (s.contains("clip")) {
            const auto clip = c_.clips.find(s["clip"].is_string() ? s["clip"].get<std::string>() : std::string());
            if (clip == c_.clips.end()) return Fail(entry, "'clip' names no clip in 'clips'");
            // Points at the element inside the unordered_map, which stays put when the map grows
            // or rehashes. The pointer is good only while that entry exists, so clips must not be
            // erased or replaced while states refer to them.
            state.clip = &clip->second;
        }
        // The lower bound keeps the length above zero, so seconds can be divided by it.
        if (!OptionalNumber(s, "length", state.length, 1e-3f, kHuge))
            return Fail(entry, "'length' must be a number of seconds, at least 0.001");
        // Speed 0 is allowed and holds the state's time still; a negative speed is an error,
        // whereas Animator::speed is clamped at run time.
        if (!OptionalNumber(s, "speed", state.speed, 0, kHuge)) return Fail(entry, "'speed' must be a number >= 0");
        if (!OptionalBool(s, "loop", state.loop)) return Fail(entry, "'loop' must be true or false");
        // Events go into the local state, before it is moved into the list below.
        if (s.contains("events") && !ReadEvents(s["events"], state, entry)) return false;
        c_.stateIndex_[state.name] = static_cast<int>(c_.states.size());
        c_.states.push_back(std::move(state));
    }
    return true;
}

// Entries are appended in file order and sorted once at the end, so the file may list them in any
// order.
bool AnimatorControllerParser::ReadEvents(const nlohmann::json& list, AnimatorState& state, const std::string& entry) {
    if (!list.is_array()) return Fail(entry, "'events' expects a list");
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        const std::string eventEntry = fmt::format("{} events[{}]", entry, i);
        if (!OnlyKeys(e, eventEntry, {"time", "function", "argument"})) return false;
        AnimationEvent ev;
        // The presence test comes first for the same reason as with a key's "t": OptionalNumber
        // alone would let a missing time pass as 0.
        if (!e.contains("time") || !OptionalNumber(e, "time", ev.time, 0, 1))
            return Fail(eventEntry, "'time' must be a normalised time in 0..1");
        if (!e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty())
            return Fail(eventEntry, "needs a 'function' (an operation name)");
        ev.function = e["function"].get<std::string>();
        // The name is turned into an operation id once, at load, and that id is what
        // Animator::Deliver sends. The text is kept for log lines.
        ev.operation = InternOperation(ev.function);
        if (e.contains("argument")) {
            const auto& a = e["argument"];
            // The integer test must come before is_number(), which is true for integers as well: 3
            // is stored as an int, 3.0 as a float.
            if (a.is_string()) ev.argument = a.get<std::string>();
            else if (a.is_number_integer()) ev.argument = a.get<int>();
            else if (a.is_number()) ev.argument = a.get<float>();
            else return Fail(eventEntry, "'argument' must be a text or a number");
        }
        state.events.push_back(std::move(ev));
    }
    // A stable sort keeps file order among events at the same time: A at 0.5, B at 0.2 and C at
    // 0.5 become B, A, C.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
}

// Reads transitions in file order, with state names resolved to indexes. It must run after
// ReadStates and ReadParameters, or each lookup would fail.
bool AnimatorControllerParser::ReadTransitions(const nlohmann::json& list) {
    if (!list.is_array()) return Fail("transitions", "expects a list");
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& t = list[i];
        // value() throws on anything but an object, so this test precedes the reads of "from" and
        // "to".
        if (!t.is_object()) return Fail(fmt::format("transitions[{}]", i), "expects an object");
        // Both names are read before the key check so that even an unknown-key error can say which
        // transition it means, as in "transitions[2] (idle -> run)". Values that are not strings
        // become empty here.
        const std::string from = t.value("from", nlohmann::json()).is_string() ? t["from"].get<std::string>() : "";
        const std::string to = t.value("to", nlohmann::json()).is_string() ? t["to"].get<std::string>() : "";
        const std::string entry = fmt::format("transitions[{}] ({} -> {})", i, from, to);
        if (!OnlyKeys(t, entry, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration",
                                 "canTransitionToSelf"}))
            return false;
        AnimatorTransition tr;
        tr.from = from == "any" ? -1 : c_.FindState(from);
        // FindState also returns -1 for an unknown name, the same value that stands for any state.
        // The text is therefore compared again; without that, a misspelt "idel" would turn into a
        // transition from every state.
        if (from != "any" && tr.from < 0) return Fail(entry, "'from' must be \"any\" or a state name");
        tr.to = c_.FindState(to);
        if (tr.to < 0) return Fail(entry, "'to' names no state");
        if (!OptionalBool(t, "hasExitTime", tr.hasExitTime)) return Fail(entry, "'hasExitTime' must be true or false");
        // Unlike event times, an exit time may exceed 1, since normalised time counts passes: 1.5
        // is half-way through a second loop.
        if (!OptionalNumber(t, "exitTime", tr.exitTime, 0, kHuge)) return Fail(entry, "'exitTime' must be a number >= 0");
        if (!OptionalNumber(t, "duration", tr.duration, 0, kHuge))
            return Fail(entry, "'duration' must be a number of seconds >= 0");
        if (!OptionalBool(t, "canTransitionToSelf", tr.canTransitionToSelf))
            return Fail(entry, "'canTransitionToSelf' must be true or false");
        if (t.contains("conditions")) {
            const auto& conds = t["conditions"];
            if (!conds.is_array()) return Fail(entry, "'conditions' expects a list");
            for (size_t k = 0; k < conds.size(); ++k) {
                AnimatorCondition cond;
                // The entry text grows with the depth, so a message ends up like "transitions[2]
                // (idle -> run) conditions[0]: unknown parameter 'x'".
                if (!ReadCondition(conds[k], cond, fmt::format("{} conditions[{}]", entry, k))) return false;
                tr.conditions.push_back(cond);
            }
        }
        // Without either it would fire on every pass and the state could never be seen.
        if (tr.conditions.empty() && !tr.hasExitTime) return Fail(entry, "needs conditions or an exit time");
        c_.transitions.push_back(std::move(tr));
    }
    return true;
}

// Finds the parameter first, because its type decides both the default mode and which modes are
// allowed.
bool AnimatorControllerParser::ReadCondition(const nlohmann::json& j, AnimatorCondition& out, const std::string& entry) {
    if (!OnlyKeys(j, entry, {"parameter", "mode", "value"})) return false;
    const std::string name = j.value("parameter", nlohmann::json()).is_string() ? j["parameter"].get<std::string>() : "";
    out.parameter = c_.FindParameter(name);
    if (out.parameter < 0) return Fail(entry, fmt::format("unknown parameter '{}'", name));
    const AnimatorParameterType type = c_.parameters[static_cast<size_t>(out.parameter)].type;
    // Only a trigger may leave the mode out. For other types a missing or non-string mode becomes
    // empty and ends in the error that lists the modes.
    const std::string mode = j.contains("mode") && j["mode"].is_string() ? j["mode"].get<std::string>()
                             : type == AnimatorParameterType::Trigger   ? "set"
                                                                        : "";
    // The two flags are filled in by the branch for the mode and judged after it, so an unknown
    // mode and a known one on the wrong type give different messages: "greater" on a bool is a
    // real mode that does not suit.
    bool fits = false;
    bool needsValue = false;
    if (mode == "set") {
        out.mode = ConditionMode::Set;
        fits = type == AnimatorParameterType::Trigger;
    } else if (mode == "true" || mode == "false") {
        out.mode = mode == "true" ? ConditionMode::True : ConditionMode::False;
        fits = type == AnimatorParameterType::Bool;
    } else if (mode == "greater" || mode == "less" || mode == "equals" || mode == "notEqual") {
        out.mode = mode == "greater" ? ConditionMode::Greater
                   : mode == "less"  ? ConditionMode::Less
                   : mode == "equals" ? ConditionMode::Equals
                                      : ConditionMode::NotEqual;
        // Ints and floats share the comparison modes, and the operand is stored as a float for
        // both.
        fits = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
        needsValue = true;
    } else {
        return Fail(entry, "'mode' must be \"set\", \"true\", \"false\", \"greater\", \"less\", \"equals\" or \"notEqual\"");
    }
    if (!fits) return Fail(entry, fmt::format("mode '{}' does not suit the {} '{}'", mode, ParameterTypeName(type), name));
    // The value is required for comparisons and refused elsewhere, so {"mode": "true", "value": 0}
    // is an error rather than a condition whose value is ignored.
    if (needsValue) {
        if (!j.contains("value") || !j["value"].is_number()) return Fail(entry, fmt::format("mode '{}' needs a number 'value'", mode));
        out.value = j["value"].get<float>();
    } else if (j.contains("value")) {
        return Fail(entry, fmt::format("mode '{}' takes no 'value'", mode));
    }
    return true;
}
