#pragma once
// Makes the UI's component types known to the scene loader.
void RegisterUiComponents();
