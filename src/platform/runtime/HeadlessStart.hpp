#pragma once
// What every headless run does before its first frame, timeline-played or driven by commands.
#include <memory>
#include <string>

#include "platform/runtime/Options.hpp"

class Engine;
class Renderer;
class Window;

// The data folder, the seed and the game's screen size; the one line why the run cannot start
// (empty when it can).
std::string PrepareHeadlessRun(const RunOptions& options);
// The game's services, recording sound, in `engine`.
void AddHeadlessServices(Engine& engine);
// A hidden window on SDL's offscreen driver and its renderer: GL without a display. Without GL
// the window stays empty, the answer is nullptr and the log says the run cannot draw.
Renderer* OpenOffscreenRenderer(Engine& engine, const RunOptions& options, std::unique_ptr<Window>& window);
// Loads the run's first scene; the one line why it cannot (empty when it is up).
std::string LoadFirstScene(Engine& engine, const std::string& scene);
