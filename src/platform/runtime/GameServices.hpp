#pragma once
// The engine services every run of the game has, in frame order.
#include <string>

class Engine;
class Renderer;
class Window;

// Input, UI routing, physics, animation and audio (recording when no device opens).
void AddGameServices(Engine& engine, bool recordAudio);
// Lays characters' round shadows on the ground or block beneath them (none over empty space).
void LayShadowsOnSurfaces(Renderer& renderer);
// A windowed game in `engine` drawing into `window` (services, game pads, renderer, shadows) with
// `scene` loaded first; nullptr and the reason in `error` when that scene cannot load.
Renderer* StartWindowedGame(Engine& engine, Window& window, const std::string& scene, std::string& error);
// Makes every engine component type known to the scene loader.
void RegisterPlatformComponents();
// Where the game keeps its data and writes its log, from the --data-dir option: makes the folders
// and returns one line saying why they cannot be used (empty when they can).
std::string SetUpFolders(const std::string& dataDir);
