#pragma once
// Makes the front end's components (start screen, rules pages, level selection, loading screen
// and their click sounds) known to the scene loader by their class names.
void RegisterFrontendComponents();
