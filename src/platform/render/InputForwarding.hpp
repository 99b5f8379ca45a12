#pragma once
// Hands a window event to the input system of the running engine, when it has one.
union SDL_Event;

void ForwardToInput(const SDL_Event& e);
