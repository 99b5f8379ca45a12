#pragma once
// The engine services every run of the game has, in frame order.
#include <string>

class Engine;
class Renderer;
class Window;

// Input, UI routing, physics, animation and audio: recording only with `recordAudio`, else
// recording until OpenDeviceServices opens the sound device (or for good when none opens).
void AddGameServices(Engine& engine, bool recordAudio);
// What the first frame does not wait for, opened once it is on screen: the sound device (the
// sounds started meanwhile move onto it) and the game pads (those plugged in already arrive as
// newly added pads).
void OpenDeviceServices(Engine& engine);
// Lays characters' round shadows on the ground or block beneath them (none over empty space).
void LayShadowsOnSurfaces(Renderer& renderer);
// A windowed game in `engine` drawing into `window` (services, renderer, shadows) with `scene`
// loaded first; nullptr and the reason in `error` when that scene cannot load. The driver calls
// OpenDeviceServices after the first frame.
Renderer* StartWindowedGame(Engine& engine, Window& window, const std::string& scene, std::string& error);
// Makes every engine component type known to the scene loader.
void RegisterPlatformComponents();
// Where the game keeps its data and writes its log, from the --data-dir option: makes the folders
// and returns one line saying why they cannot be used (empty when they can).
std::string SetUpFolders(const std::string& dataDir);
