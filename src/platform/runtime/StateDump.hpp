#pragma once
// The JSON picture of a running game that headless runs write and tests read: every object's path,
// active flag, transform and registered fields, the time settings, each service's part (sounds,
// animators...), the log and the active scene.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class Engine;
class GameObject;

nlohmann::json DumpState(const Engine& engine);
// The same with only the objects `keep` takes.
nlohmann::json DumpState(const Engine& engine, const std::function<bool(const GameObject&)>& keep);
// Writes DumpState to `path` whole or not at all (OwnFiles::WriteWhole); false with the reason in `error`.
bool WriteStateDump(const Engine& engine, const std::string& path, std::string& error);
