#pragma once
// The save database file "quillmarsh.db": where it lies on this device, making sure it exists, and
// creating its three tables with their first rows on the very first run.
#include <string>

class DbScript {
public:
    // The save file's path (a plain path despite the name); empty until DataBaseConnection has run.
    static inline std::string ConnectionString;

    // Sets ConnectionString for this platform and makes sure a file is there; failures are dropped.
    static void DataBaseConnection();
    // Creates the tables and first rows if the file has none yet; failures are dropped.
    static void CreateTable();
};
