#include "save/SaveConnection.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>
#include <fmt/format.h>

#include <cstdint>

#include "platform/app/OwnFiles.hpp"
#include "save/DbScript.hpp"

struct SaveConnection::Impl {
    SQLite::Database db;
    explicit Impl(const std::string& path)
        : db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, SaveConnection::kBusyWaitMs) {}
};

namespace {
// Runs `body`, turning any SQLite failure into a SaveError with the same message.
template <typename F>
auto Guarded(F&& body) -> decltype(body()) {
    try {
        return body();
    } catch (const SaveError&) {
        throw;
    } catch (const std::exception& e) {
        throw SaveError(e.what());
    }
}

// The one row of `table` with this primary key, or a SaveError naming what is missing.
SQLite::Statement FetchRow(SQLite::Database& db, const char* sql, const char* table, int id) {
    SQLite::Statement q(db, sql);
    q.bind(1, id);
    if (!q.executeStep()) throw SaveError(fmt::format("No row with id {} in table {}", id, table));
    return q;
}

// SQLite keeps integers in 64 bits: a stored value that the record's 32 bits cannot hold, or one
// that is no integer at all, is refused rather than read as another number.
int32_t IntColumn(const SQLite::Column& c, const char* table, const char* column) {
    if (!c.isInteger()) throw SaveError(fmt::format("{} in table {} is not a whole number", column, table));
    const int64_t value = c.getInt64();
    if (value < INT32_MIN || value > INT32_MAX)
        throw SaveError(fmt::format("{} {} in table {} is out of range", column, value, table));
    return static_cast<int32_t>(value);
}

// The game's own statements put the value in quotes; the column's integer affinity stores it as an
// integer again. Binding the same decimal text keeps that, without building SQL from a value.
void UpdateWithValue(SQLite::Database& db, const char* sql, int value) {
    SQLite::Statement u(db, sql);
    u.bind(1, std::to_string(value));
    u.exec();
}
}  // namespace

SaveConnection::SaveConnection() : SaveConnection(DbScript::ConnectionString) {}

SaveConnection::SaveConnection(const std::string& path) {
    if (path.empty()) throw SaveError("The save database path is not set");
    if (std::string why = Refusal(path); !why.empty()) throw SaveError(why);
    impl_ = Guarded([&] { return std::make_unique<Impl>(path); });
}

SaveConnection::~SaveConnection() = default;

std::string SaveConnection::Refusal(const std::string& path, bool* link) {
    // SQLite follows a link at either name, and would write the journal through one.
    for (const std::string& own : {path, path + "-journal"})
        if (std::string why = OwnFiles::Refusal(own, link); !why.empty()) return why;
    return {};
}

template <>
Lifes SaveConnection::Get<Lifes>(int id) {
    return Guarded([&] {
        SQLite::Statement q = FetchRow(impl_->db, "SELECT id, Lifecount FROM Lifes WHERE id = ?", "Lifes", id);
        return Lifes{q.getColumn(0).getInt(), q.getColumn(1).getString()};
    });
}

template <>
Levels SaveConnection::Get<Levels>(int id) {
    return Guarded([&] {
        SQLite::Statement q = FetchRow(impl_->db, "SELECT id, UnlockLevels FROM Levels WHERE id = ?", "Levels", id);
        return Levels{q.getColumn(0).getInt(), IntColumn(q.getColumn(1), "Levels", "UnlockLevels")};
    });
}

template <>
RatingController SaveConnection::Get<RatingController>(int id) {
    return Guarded([&] {
        SQLite::Statement q =
            FetchRow(impl_->db, "SELECT id, Rated FROM RatingController WHERE id = ?", "RatingController", id);
        return RatingController{q.getColumn(0).getInt(), IntColumn(q.getColumn(1), "RatingController", "Rated")};
    });
}

std::vector<sqlite_sequence> SaveConnection::Sequences() {
    return Guarded([&] {
        std::vector<sqlite_sequence> rows;
        SQLite::Statement q(impl_->db, "SELECT name, seq FROM sqlite_sequence");
        while (q.executeStep())
            rows.push_back({q.getColumn(0).getString(), IntColumn(q.getColumn(1), "sqlite_sequence", "seq")});
        return rows;
    });
}

void SaveConnection::SetLifecount(int n) {
    Guarded([&] { UpdateWithValue(impl_->db, "UPDATE Lifes set Lifecount=? where id =1", n); });
}

void SaveConnection::SetUnlockLevels(int n) {
    Guarded([&] { UpdateWithValue(impl_->db, "UPDATE Levels set UnlockLevels=? where id =1", n); });
}

void SaveConnection::SetRated() {
    Guarded([&] { impl_->db.exec("UPDATE RatingController set Rated=1 where id =1"); });
}

void SaveConnection::Exclusive(const std::function<void()>& change) {
    Guarded([&] {
        // IMMEDIATE takes the write lock before the first read, waiting for it as long as any
        // access waits; a read-then-upgrade could instead fail at once on a lock held both ways.
        impl_->db.exec("BEGIN IMMEDIATE");
        try {
            change();
            impl_->db.exec("COMMIT");
        } catch (...) {
            // A failed COMMIT may have ended the transaction already; otherwise nothing of it stays.
            if (!sqlite3_get_autocommit(impl_->db.getHandle())) sqlite3_exec(impl_->db.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    });
}
