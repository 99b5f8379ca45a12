#pragma once
// The four kinds of enemy, told by their tags.
#include <string_view>

// True for a collider of one of the four enemy kinds.
inline bool IsEnemyTag(std::string_view tag) {
    return tag == "EnemyZombieeGirl" || tag == "EnemyZombieePolice" || tag == "EnemyZombieeMale" ||
           tag == "EnemyBrute";
}
