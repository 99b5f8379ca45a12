/*
 * Gives each front-end test a fresh engine, an empty temporary data folder and the game's static
 * state put back to known values. A test usually makes or spoils a save first, then loads a scene,
 * runs frames, and looks at objects by their scene path. Save helpers open their own short-lived
 * SQLite connection on DbScript::ConnectionString, so they see what is on disk and not what the
 * game holds in memory. That path is empty after SetUp, so it must be set, for instance by
 * MakeSave, before Exec or Stored is called.
 */
#pragma once
// The real front-end scenes from assets/scenes, built by the real loader in an engine with the
// game's services (recording audio), on a save file in a fresh data folder.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "adverts/AdvertComponents.hpp"
#include "frontend/EndingScreen.hpp"
#include "frontend/FrontendComponents.hpp"
#include "frontend/LevelSelection.hpp"
#include "frontend/StartScript.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/runtime/GameServices.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "save/DbScript.hpp"
#include "save/LevelUnlock.hpp"

// The members are public so that plain functions given a FrontendTest&, such as the damage makers,
// can use them.
class FrontendTest : public ::testing::Test {
public:
    std::filesystem::path root;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // A function-local static runs the registration once per process, however many tests call
        // SetUp.
        static const bool registered = [] {
            RegisterPlatformComponents();
            RegisterFrontendComponents();
            RegisterAdvertComponents();  // the front-end scenes carry the advert controller
            return true;
        }();
        (void)registered;
        char pattern[] = "/tmp/qm_front_XXXXXX";
        root = mkdtemp(pattern);
        Application::SetAssetsPath(QM_ASSET_DIR);
        Application::SetDataDirectory(root.string());
        Application::SetPlatform(RuntimePlatform::LinuxPlayer);
        Application::ForceReachability(std::nullopt);
        Application::ResetQuit();
        setenv("QM_NO_BROWSER", "1", 1);
        // These statics outlive the engine, so without the resets one test's save path, notice or
        // chosen level would carry over into the next.
        DbScript::ConnectionString.clear();
        DbScript::Notice.clear();
        LevelUnlock::Forget();
        StartScript::RatePanelEnabled = 0;
        LevelSelection::ChooseLevel = "Level1";
        Log::SetEchoToStderr(false);
        Log::Clear();
        engine = std::make_unique<Engine>();
        AddGameServices(*engine, true);
        engine->SetSceneLoader([](const std::string& name, std::string& error) { return SceneLoader::Load(name, error); });
    }
    void TearDown() override {
        // The engine goes first, while its data folder still exists. The error_code overload keeps
        // a failed removal from throwing.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A save made by the game's own first run, then given these values.
    void MakeSave(int lifes, int levels, int rated) {
        // The order counts: the path and the tables must exist before the updates, which change
        // existing rows and would add none.
        DbScript::DataBaseConnection();
        DbScript::CreateTable();
        Exec("UPDATE Lifes SET Lifecount=" + std::to_string(lifes) + "; UPDATE Levels SET UnlockLevels=" +
             std::to_string(levels) + "; UPDATE RatingController SET Rated=" + std::to_string(rated));
    }
    void Exec(const std::string& sql) {
        SQLite::Database db(DbScript::ConnectionString, SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    std::string Stored(const std::string& sql) {
        // The value is that of the first column of the first row; SQLiteCpp throws when the query
        // gives no row.
        SQLite::Database db(DbScript::ConnectionString, SQLite::OPEN_READWRITE);
        return db.execAndGet(sql).getString();
    }

    void Load(const std::string& scene) {
        // A failed ASSERT returns only from Load; the calling test carries on after it.
        ASSERT_TRUE(engine->LoadSceneNow(scene)) << (Log::Lines().empty() ? "" : Log::Lines().back());
    }
    std::string SceneName() const { return engine->scene()->name(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // Adding a half rounds to the nearest frame: 0.02 s is 1.2 frames and runs 1, 0.03 s is 1.8
    // and runs 2.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    GameObject& Obj(const std::string& path) {
        GameObject* go = engine->scene()->FindByPath(path);
        if (!go) throw std::runtime_error("no object " + path + " in " + SceneName());
        return *go;
    }
    template <typename T>
    T& Get(const std::string& path) {
        // A wrong path or a missing component throws with the path in its message, which fails the
        // test instead of dereferencing null.
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    bool Click(const std::string& path) { return engine->GetSubsystem<UiSystem>()->ClickButton(Obj(path)); }
    bool Shown(const std::string& path) { return Obj(path).activeInHierarchy(); }

    // Names of the one-shot clips played since the start, oldest first.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> out;
        for (const AudioEvent& e : engine->GetSubsystem<AudioSystem>()->events())
            if (e.action == "oneshot") out.push_back(e.clip);
        return out;
    }
};
