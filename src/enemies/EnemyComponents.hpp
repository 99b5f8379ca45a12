#pragma once
// Registers the enemy components with the scene loader.
void RegisterEnemyComponents();
