#pragma once
// Makes the physics component types known to the scene loader.
void RegisterPhysicsComponents();
