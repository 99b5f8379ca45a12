#include "save/DbScript.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/app/Application.hpp"
#include "platform/app/OwnFiles.hpp"
#include "platform/core/Log.hpp"
#include "save/SaveConnection.hpp"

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

// -1 when nothing is at `path` (a link counts as something).
long long SizeOf(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// A link at the save or its journal (or on its way) is refused with one line; the save then
// plays as an unreadable one does, since every access refuses it too. Anything else in the way
// fails as before, silently.
bool Refused(const std::string& path) {
    bool link = false;
    const std::string why = SaveConnection::Refusal(path, &link);
    if (link) Log::Write(why);
    return !why.empty();
}

// A file that is not an SQLite database at all: garbage, or a save cut short. An empty file is
// the first run's normal state, and a sound database with odd values is no damage.
bool NotADatabase(const std::string& path) {
    if (SizeOf(path) <= 0) return false;
    try {
        SQLite::Database db(path, SQLite::OPEN_READWRITE, SaveConnection::kBusyWaitMs);
        return db.execAndGet("PRAGMA quick_check").getString() != "ok";
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode() & 0xff;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
    }
}

// Moves a damaged save aside as "quillmarsh.db.damaged-<time>" (never deleting it, nor an older
// one of the same second), its journal with it; true when the save's place is free now.
bool MoveAside(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::string aside = path + ".damaged-" + stamp;
    for (int n = 2; SizeOf(aside) >= 0; ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (rename(path.c_str(), aside.c_str()) != 0) {
        Log::Writef("The save {} is damaged and cannot be moved aside: {}", Log::Quote(path), std::strerror(errno));
        return false;
    }
    if (SizeOf(path + "-journal") >= 0) rename((path + "-journal").c_str(), (aside + "-journal").c_str());
    DbScript::Notice = "The save could not be read, so a new one was started; the old one is kept as " +
                       std::filesystem::path(aside).filename().string();
    Log::Write(DbScript::Notice);
    return true;
}
}  // namespace

void DbScript::DataBaseConnection() {
    const bool android = Application::platform() == RuntimePlatform::Android;
    ConnectionString = android ? Application::persistentDataPath() + "/quillmarsh.db"
                               : Application::dataPath() + "/StreamingAssets/quillmarsh.db";
    if (Refused(ConnectionString)) return;
    if (NotADatabase(ConnectionString) && !MoveAside(ConnectionString)) return;
    if (Application::FileExists(ConnectionString)) return;
    if (!android) {
        OwnFiles::CreateEmpty(ConnectionString);
        return;
    }
    // On a phone the package address is "jar:file://<package>!/assets". The read is bounded: it
    // either delivers the file or fails, and the copy lands whole or not at all.
    const std::string url = Application::streamingAssetsUrl() + "/quillmarsh.db";
    std::string error;
    if (std::optional<std::string> bytes = Application::ReadUrl(url, error))
        OwnFiles::WriteWhole(ConnectionString, *bytes);
}

void DbScript::CreateTable() {
    if (ConnectionString.empty() || !SaveConnection::Refusal(ConnectionString).empty()) return;
    try {
        SQLite::Database db(ConnectionString, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, SaveConnection::kBusyWaitMs);
        // All six or none: a run killed half-way must not leave tables without their first rows.
        // On every later start the first CREATE fails and the transaction is rolled back untouched.
        SQLite::Transaction first(db);
        for (const char* statement : kFirstRunStatements) db.exec(statement);
        first.commit();
    } catch (const std::exception& e) {
        // Expected on every start after the first: table Lifes already exists. A first run that
        // failed (a full disk) leaves its empty file, which is no save: it goes.
        if (SizeOf(ConnectionString) != 0) return;
        unlink(ConnectionString.c_str());
        unlink((ConnectionString + "-journal").c_str());
        Notice = fmt::format("The save could not be made ({}); nothing is saved until it can be", e.what());
        Log::Write(Notice);
    }
}
