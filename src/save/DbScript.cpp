#include "save/DbScript.hpp"

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/app/Application.hpp"

namespace {
// The first-run statements, in the order they run.
const char* const kFirstRunStatements[] = {
    "CREATE TABLE Lifes( id INTEGER PRIMARY KEY AUTOINCREMENT,Lifecount INTEGER not null); ",
    "CREATE TABLE Levels( id INTEGER PRIMARY KEY AUTOINCREMENT,UnlockLevels INTEGER not null); ",
    "CREATE TABLE RatingController( id INTEGER PRIMARY KEY AUTOINCREMENT,Rated INTEGER not null); ",
    "INSERT INTO  Lifes (Lifecount) Values (2)",
    "INSERT INTO  Levels (UnlockLevels) Values (1)",
    "INSERT INTO  RatingController (Rated) Values (0)",
};
}  // namespace

void DbScript::DataBaseConnection() {
    if (Application::platform() == RuntimePlatform::Android) {
        ConnectionString = Application::persistentDataPath() + "/quillmarsh.db";
        if (Application::FileExists(ConnectionString)) return;
        // On a phone the package address is "jar:file://<package>!/assets". The read is bounded: it
        // either delivers the file or fails, and a failure leaves no file behind.
        const std::string url = Application::streamingAssetsUrl() + "/quillmarsh.db";
        std::string error;
        if (std::optional<std::string> bytes = Application::ReadUrl(url, error))
            Application::WriteAllBytes(ConnectionString, *bytes);
        return;
    }
    ConnectionString = Application::dataPath() + "/StreamingAssets/quillmarsh.db";
    if (!Application::FileExists(ConnectionString)) Application::WriteAllBytes(ConnectionString, "");
}

void DbScript::CreateTable() {
    if (ConnectionString.empty()) return;
    try {
        SQLite::Database db(ConnectionString, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // All six or none: a run killed half-way must not leave tables without their first rows.
        // On every later start the first CREATE fails and the transaction is rolled back untouched.
        SQLite::Transaction first(db);
        for (const char* statement : kFirstRunStatements) db.exec(statement);
        first.commit();
    } catch (const std::exception&) {
        // Expected on every start after the first: table Lifes already exists.
    }
}
