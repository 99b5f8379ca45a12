#pragma once
// Makes the hero's, the walk zones', the joystick's and the play camera's components known to the
// scene loader.
void RegisterPlayerComponents();
