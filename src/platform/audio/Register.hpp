#pragma once
// Registers the audio module's scene-file component types (AudioSource).
void RegisterAudioComponents();
