#pragma once
// The real Level1 scene, built by the real loader in an engine with the game's services
// (recording audio), on a save file made by the game's own first run in a fresh data folder.
// Frames run at 60 Hz of real time; helpers reach the level's rule components by their paths.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameComponents.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/GateScript.hpp"
#include "frontend/LevelSelection.hpp"
#include "frontend/StartScript.hpp"
#include "level/GirlScript.hpp"
#include "level/Lose.hpp"
#include "level/PanelScript.hpp"
#include "level/TimeScript.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/runtime/GameServices.hpp"
#include "platform/ui/UiSystem.hpp"
#include "player/HealthBar.hpp"
#include "player/Hero.hpp"
#include "save/DbScript.hpp"
#include "save/LevelUnlock.hpp"

class Level1Test : public ::testing::Test {
public:
    // Real time handed to the engine per frame, whatever the time scale is. A paused level
    // therefore still gets its frames while game time stands still.
    static constexpr float kFrame = 1.0f / 60.0f;

    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    TimeScript* countdown = nullptr;
    PanelScript* panels = nullptr;
    GirlScript* girl = nullptr;
    Lose* lose = nullptr;
    Hero* hero = nullptr;

    void SetUp() override {
        static const bool registered = [] {
            RegisterPlatformComponents();
            RegisterGameComponents();
            return true;
        }();
        (void)registered;
        char pattern[] = "/tmp/qm_level_XXXXXX";
        root = mkdtemp(pattern);
        Application::SetAssetsPath(QM_ASSET_DIR);
        Application::SetDataDirectory(root.string());
        Application::ForceReachability(std::nullopt);
        Input::Reset();
        Random::Seed(7);
        Log::SetEchoToStderr(false);
        Log::Clear();
        InputSystem::SetFocused(true);
        StartScript::RatePanelEnabled = 0;
        LevelSelection::ChooseLevel = "Level1";
        DbScript::ConnectionString.clear();
        DbScript::Notice.clear();
        LevelUnlock::Forget();
        DbScript::DataBaseConnection();
        DbScript::CreateTable();
        engine = std::make_unique<Engine>();
        AddGameServices(*engine, true);
        engine->SetSceneLoader([](const std::string& name, std::string& error) { return SceneLoader::Load(name, error); });
        ASSERT_TRUE(engine->LoadSceneNow("Level1")) << (Log::Lines().empty() ? "" : Log::Lines().back());
        countdown = Obj("LevelPanels/Countdown").GetComponent<TimeScript>();
        panels = Obj("LevelPanels").GetComponent<PanelScript>();
        girl = Obj("GirlCage/Girl").GetComponent<GirlScript>();
        lose = Obj("GirlCage/Girl").GetComponent<Lose>();
        hero = Obj("Player").GetComponent<Hero>();
        Frames(1);  // first enabling of everything
    }
    void TearDown() override {
        engine.reset();
        InputSystem::SetFocused(true);
        Time::SetTimeScale(1);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(kFrame);
    }
    // Whole frames of game time at normal speed (rounded to the nearest frame).
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Finds inactive objects too, which Shown relies on for closed panels. A wrong path throws and
    // so fails the test with the path in the message, where a null would crash.
    GameObject& Obj(const std::string& path) {
        GameObject* go = engine->scene()->FindByPath(path);
        if (!go) throw std::runtime_error("no object " + path);
        return *go;
    }
    // True only if the object and all its parents are active.
    bool Shown(const std::string& path) { return Obj(path).activeInHierarchy(); }
    bool CameraOn(const std::string& path) { return Obj(path).GetComponent<Camera>()->enabled(); }
    std::string TimeText() { return countdown->TimeText->text; }
    bool Click(const std::string& path) { return engine->GetSubsystem<UiSystem>()->ClickButton(Obj(path)); }

    // Names of the one-shot clips played since the start, oldest first.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> out;
        for (const AudioEvent& e : engine->GetSubsystem<AudioSystem>()->events())
            if (e.action == "oneshot") out.push_back(e.clip);
        return out;
    }
    // Writes through its own connection, closed on return, so the new values are in the file
    // before the game next reads it. There is no WHERE, so every row of both tables changes.
    void SetSave(int lifes, int levels) {
        SQLite::Database db(DbScript::ConnectionString, SQLite::OPEN_READWRITE);
        db.exec("UPDATE Lifes SET Lifecount=" + std::to_string(lifes) + "; UPDATE Levels SET UnlockLevels=" +
                std::to_string(levels));
    }
    // Returns the first column of the first row as an integer; SQLiteCpp throws if the query
    // yields no row.
    int Stored(const std::string& sql) {
        SQLite::Database db(DbScript::ConnectionString, SQLite::OPEN_READONLY);
        return db.execAndGet(sql).getInt();
    }
    int StoredLevels() { return Stored("SELECT UnlockLevels FROM Levels WHERE id=1"); }
    int StoredLifes() { return Stored("SELECT Lifecount FROM Lifes WHERE id=1"); }

    // Kills the level's first enemy with a seed whose even-odds draw slows the world.
    void KillSlowly() {
        int seed = 0;
        for (;; ++seed) {
            Random::Seed(seed);
            if (Random::Range(1, 3) == 2) break;
        }
        Random::Seed(seed);
        engine->scene()->FindByPath("Enemies")->GetComponentsInChildren<Enemy>().front()->EnemyDead();
        ASSERT_FLOAT_EQ(Time::timeScale(), 0.2f);
    }

    // Runs frames until the countdown's own step finds the time spent, starting from `left`.
    void RunOutOfTime(float left = 0.03f) {
        // The default 0.03 s is gone after about two frames. The limit of 600 frames, ten seconds,
        // makes a stopped clock fail the assertion below and not hang the run.
        countdown->DurTime = left;
        for (int i = 0; i < 600 && !TimeScript::Timeout; ++i) Frames(1);
        ASSERT_TRUE(TimeScript::Timeout);
    }
};
