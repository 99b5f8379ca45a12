#pragma once
// A fresh data folder per test, with the save path unset and the desktop platform, plus a few
// direct SQLite helpers to damage or inspect the file the game wrote.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "save/DbScript.hpp"

class SaveFixture : public ::testing::Test {
public:
    std::filesystem::path root;

    void SetUp() override {
        char pattern[] = "/tmp/qm_save_XXXXXX";
        root = mkdtemp(pattern);
        Application::SetDataDirectory(root.string());
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::SetPackageArchive("");
        DbScript::ConnectionString.clear();
        Log::SetEchoToStderr(false);
        Log::Clear();
    }
    void TearDown() override {
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::SetPackageArchive("");
        DbScript::ConnectionString.clear();
        std::error_code ec;
        std::filesystem::permissions(root, std::filesystem::perms::all, ec);
        std::filesystem::remove_all(root, ec);
    }

    // Where the desktop save must land for this data folder.
    std::string DesktopSavePath() const { return Application::dataPath() + "/StreamingAssets/quillmarsh.db"; }

    // The start screen's two calls, in its order.
    static void StartScreenVisit() {
        DbScript::DataBaseConnection();
        DbScript::CreateTable();
    }

    static void Exec(const std::string& path, const std::string& sql) {
        SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(sql);
    }
    // Read-write, so a hot journal left by a killed writer is rolled back as the game would.
    static int Count(const std::string& path, const std::string& sql) {
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        return db.execAndGet(sql).getInt();
    }
    static std::string Text(const std::string& path, const std::string& sql) {
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        return db.execAndGet(sql).getString();
    }
    // A complete save with these values, built by the game's own first-run statements.
    static void MakeCompleteSave(const std::string& path, int lifes, int levels, int rated) {
        const std::string saved = DbScript::ConnectionString;
        DbScript::ConnectionString = path;
        DbScript::CreateTable();
        DbScript::ConnectionString = saved;
        Exec(path, "UPDATE Lifes SET Lifecount=" + std::to_string(lifes) + "; UPDATE Levels SET UnlockLevels=" +
                       std::to_string(levels) + "; UPDATE RatingController SET Rated=" + std::to_string(rated));
    }
};
