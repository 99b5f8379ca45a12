#pragma once
// Makes every game component known to the scene loader by its class name.
void RegisterGameComponents();
