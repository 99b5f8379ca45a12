#pragma once
// The save database file "quillmarsh.db": where it lies on this device, making sure it exists, and
// creating its three tables with their first rows on the very first run.
#include <string>

class DbScript {
public:
    // The save file's path (a plain path despite the name); empty until DataBaseConnection has run.
    static inline std::string ConnectionString;
    // One line for the level selection when the save had to be replaced or could not be made;
    // empty when there is nothing to tell. The level selection takes it when it shows it.
    static inline std::string Notice;

    // Sets ConnectionString for this platform and makes sure a file is there; failures are dropped.
    // A save that is not a database is moved aside (see Notice) and a new one started; a link
    // at the save is refused with one log line.
    static void DataBaseConnection();
    // Creates the tables and first rows if the file has none yet; failures are dropped, and the
    // empty file of a first run that failed is removed (see Notice).
    static void CreateTable();
};
