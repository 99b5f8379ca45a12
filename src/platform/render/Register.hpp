#pragma once
// Registers the render module's scene-file components.
void RegisterRenderComponents();
