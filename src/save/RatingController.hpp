#pragma once
// Row of table RatingController: whether the player accepted the request to rate the game.
#include <cstdint>
#include <string>

struct RatingController {
    int32_t id = 0;     // primary key, auto-increment; 1 for the row in use
    int32_t Rated = 0;  // 0 until the player accepted, then 1

    // "[RatingController: id=1,Rated=0]", the form the log shows.
    std::string ToString() const;
};
