#pragma once
// Row of table Lifes: the lives the player holds, kept as the decimal text of the stored integer.
#include <cstdint>
#include <string>

struct Lifes {
    int32_t id = 0;         // primary key, auto-increment; 1 for the row in use
    std::string Lifecount;  // the integer column read as its decimal text

    // The lives as a number; throws SaveError when Lifecount is not a decimal integer.
    int LifecountValue() const;
    // "[Lifes: id=1, Lifes=2]", the form the log shows.
    std::string ToString() const;
};
