#pragma once
// Row of SQLite's own sequence table: the last id given out in one AUTOINCREMENT table.
#include <cstdint>
#include <string>

struct sqlite_sequence {
    std::string name;  // table name
    int32_t seq = 0;   // last id given out in that table

    // "[sqlite_sequence: name=Lifes, seq=1]", the form the log shows.
    std::string ToString() const;
};
