#pragma once
// Registers the level-rule components: the countdown, the girl, the gate, the panels, the music.
void RegisterLevelComponents();
