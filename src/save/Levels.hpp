#pragma once
// Row of table Levels: the highest level number the player may choose.
#include <cstdint>
#include <string>

struct Levels {
    int32_t id = 0;            // primary key, auto-increment; 1 for the row in use
    int32_t UnlockLevels = 0;  // 1 to 10

    // "[Levels: id=1, UnlockLevels=1]", the form the log shows.
    std::string ToString() const;
};
