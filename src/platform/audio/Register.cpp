/*
 * Adds AudioSource to the component registry, before scenes using it load.
 */
#include "platform/audio/Register.hpp"

#include "platform/audio/AudioSource.hpp"

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>(); }
