#pragma once
// An animator controller asset: the state machine a character's Animator runs, read from
// assets/animators/<name>.json (// comments allowed):
//
//   {"parameters": [{"name": "Run", "type": "trigger"}, {"name": "Isground", "type": "bool", "default": true},
//                   {"name": "fall", "type": "int"}, {"name": "InputH", "type": "float", "default": 0}],
//    "defaultState": "idle",                      // optional; else the first state
//    "clips": {"walk": {"joints": {"LeftLeg": [{"t": 0, "rot": [30, 0, 0]}, {"t": 0.5, "rot": [-30, 0, 0]},
//                                              {"t": 1, "rot": [30, 0, 0]}]}}},
//    "states": [{"name": "idle", "clip": "walk", "length": 1.0, "loop": true, "speed": 1,
//                "events": [{"time": 0.5, "function": "PlaySound", "argument": "EnemyAwake"}]}],
//    "transitions": [{"from": "any", "to": "dead", "conditions": [{"parameter": "death", "mode": "true"}],
//                     "duration": 0.1, "canTransitionToSelf": false},
//                    {"from": "attack1", "to": "idle", "hasExitTime": true, "exitTime": 0.9, "duration": 0.25}]}
//
// Condition modes: "set" (triggers; the default for them), "true"/"false" (bools),
// "greater"/"less"/"equals"/"notEqual" with "value" (ints and floats). Clip keyframes are Euler
// angles in degrees at normalised times 0..1. Unknown keys, names and kinds are load errors.
// At run time any-state transitions are tried before the current state's own, one transition per
// frame; the state entered is the current state from the start of its blend, and no other
// transition starts during a blend. A transition consumes the triggers its conditions name.
// Looping states with an exit time below 1 offer the exit from that time to the end of each pass.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.hpp"
#include "platform/core/Message.hpp"

enum class AnimatorParameterType { Bool, Int, Float, Trigger };
// "bool", "int", "float" or "trigger", for messages.
const char* ParameterTypeName(AnimatorParameterType t);

// A named parameter and the value it starts with.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1; ints: a whole number
};

// An operation called by name on the animator's object when a state's time passes `time`.
struct AnimationEvent {
    float time = 0;  // normalised, 0..1
    std::string function;
    OperationId operation;
    MessageArg argument;
};

// One state: a clip played for `length` seconds (scaled by `speed`), once or looping.
struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;  // no clip: the rig keeps its rest pose
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;  // sorted by time
};

enum class ConditionMode { Set, True, False, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::Set;
    float value = 0;
};

// A transition from one state (or from any state when `from` is -1) to another.
struct AnimatorTransition {
    int from = -1;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // blend time in seconds
    bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController {
public:
    AnimatorController();
    // States point into `clips`, so a controller is never copied.
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    // The controller "assets/animators/<name>.json", cached by name; nullptr and `error` (naming
    // the file and the bad entry) when it cannot be read or is malformed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name, std::string& error);
    // Builds a controller from parsed JSON; `file` names it in errors.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& file,
                                                        std::string& error);
    // Forgets every cached controller (tests that rewrite asset files).
    static void ClearCache();

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones and per-state ones, in file order
    std::unordered_map<std::string, AnimationClip> clips;
    int defaultState = 0;
    // Tells this controller from every other one made in this run, also one made later where
    // this one stood in memory.
    const uint64_t serial;

    // Index of a parameter or state by name, or -1.
    int FindParameter(const std::string& n) const;
    int FindState(const std::string& n) const;

private:
    friend class AnimatorControllerParser;
    std::unordered_map<std::string, int> parameterIndex_;
    std::unordered_map<std::string, int> stateIndex_;
};
