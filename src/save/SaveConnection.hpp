#pragma once
// One access to the save database: a connection of its own on the file, opened read-write (and
// created if absent), that fetches row records by primary key and runs the game's UPDATE statements.
// Every failure is thrown as a SaveError carrying a plain message. A revive, for instance:
//     SaveConnection save;
//     save.Exclusive([&] {
//         const int lives = save.Get<Lifes>(1).LifecountValue();
//         if (lives > 0) save.SetLifecount(lives - 1);
//     });
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "save/Levels.hpp"
#include "save/Lifes.hpp"
#include "save/RatingController.hpp"
#include "save/SaveError.hpp"
#include "save/sqlite_sequence.hpp"

class SaveConnection {
public:
    // Opens the file at DbScript::ConnectionString; throws SaveError when the path is unset or
    // unusable, or when the file or its journal is a link (the game writes only its own files).
    SaveConnection();
    // Opens the file at `path` with the same flags.
    explicit SaveConnection(const std::string& path);
    ~SaveConnection();
    SaveConnection(const SaveConnection&) = delete;
    SaveConnection& operator=(const SaveConnection&) = delete;

    // The record whose primary key is `id`; throws SaveError when the table or the row is missing.
    template <typename Record>
    Record Get(int id);
    // Every row of SQLite's own sequence table.
    std::vector<sqlite_sequence> Sequences();

    // "UPDATE Lifes set Lifecount='n' where id =1", with n bound as a parameter.
    void SetLifecount(int n);
    // "UPDATE Levels set UnlockLevels='n' where id =1", with n bound as a parameter.
    void SetUnlockLevels(int n);
    // "UPDATE RatingController set Rated=1 where id =1".
    void SetRated();

    // Runs `change` (its reads and the UPDATE it decides on) as one write transaction, so another
    // game's change cannot land between the read and the write: two lives granted at once both
    // count. A change that throws is rolled back whole.
    void Exclusive(const std::function<void()>& change);

    // Empty when the save at `path` and its journal are the game's own files (or absent); else the
    // line that refuses them, with `link` saying whether a link is in the way.
    static std::string Refusal(const std::string& path, bool* link = nullptr);

    // How long an access waits for another connection's write to finish before it fails.
    static constexpr int kBusyWaitMs = 2000;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

template <>
Lifes SaveConnection::Get<Lifes>(int id);
template <>
Levels SaveConnection::Get<Levels>(int id);
template <>
RatingController SaveConnection::Get<RatingController>(int id);
