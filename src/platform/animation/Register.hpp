#pragma once
// Registers the animation module's scene-file component types (Animator).
void RegisterAnimationComponents();
