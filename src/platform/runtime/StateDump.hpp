#pragma once
// The JSON picture of a running game that headless runs write and tests read: every object's path,
// active flag, transform and registered fields, the time settings, each service's part (sounds,
// animators...), the log and the active scene.
#include <nlohmann/json.hpp>

class Engine;

nlohmann::json DumpState(const Engine& engine);
