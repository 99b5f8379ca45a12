/*
 * Checks where the menu scenes lead: which scene, click sound, web address or dialog follows a
 * button or a back key, and what the start screen does to the save. A test loads a scene, runs a
 * frame or two so that it has started, clears the recorded sounds where earlier ones would count,
 * then acts and compares. Time passes only through Frames and Seconds, so a wait can be checked
 * just before and just after its end.
 */
#include <fmt/format.h>

#include "FrontendHarness.hpp"
#include "platform/input/Input.hpp"

// Every navigation button clicks, waits 0.2 s of game time, then replaces the scene.
TEST_F(FrontendTest, NavigationButtonsClickThenLoadTheirSceneAfterAFifthOfASecond) {
    struct Case {
        const char* scene;
        const char* button;
        const char* next;
        const char* clip;
    };
    // The rule pages are chained 1, 2, 4, 3 and back to 1, not in the order of their numbers. Each
    // row loads its own scene, so the rows don't depend on one another.
    const Case cases[] = {
        {"StartScreen", "Canvas/PlayButton", "GameRule1", "SSbtn"},
        {"StartScreen", "Canvas/AboutButton", "About", "SSbtn"},
        {"About", "Canvas/BackButton", "StartScreen", "SSbtn"},
        {"GameRule1", "Canvas/Page2Button", "GameRule2", "SSbtn"},
        {"GameRule2", "Canvas/Page4Button", "GameRule4", "SSbtn"},
        {"GameRule4", "Canvas/Page3Button", "GameRule3", "SSbtn"},
        {"GameRule3", "Canvas/Page1Button", "GameRule1", "SSbtn"},
        {"GameRule3", "Canvas/PlayButton", "levelScenes", "SSbtn"},
        {"GameRule2", "Canvas/BackButton", "StartScreen", "SSbtn"},
        {"levelScenes", "Canvas/BackButton", "StartScreen", "ClickSoundLevelBtn"},
        {"levelScenes", "Canvas/Pages/Object1/Level1", "LoadScene", "ClickSoundLevelBtn"},
    };
    MakeSave(2, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.button);
        Load(c.scene);
        Frames(2);
        engine->GetSubsystem<AudioSystem>()->ClearEvents();
        // Without an accepted click the checks below would say nothing, so the test stops here.
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(OneShots(), std::vector<std::string>{c.clip});
        // The two waits enclose the 0.2 s: at 0.15 s the old scene must still be there, at 0.25 s
        // the next one.
        Seconds(0.15f);
        EXPECT_EQ(SceneName(), c.scene) << "left before the click was heard";
        Seconds(0.1f);
        EXPECT_EQ(SceneName(), c.next);
    }
}

// Escape, a phone's back button and pad B press the screen's own back button (its click, its
// wait); on the start screen they open the quit dialog, and close it again.
TEST_F(FrontendTest, TheBackKeysGoBackOnEveryScreenAsItsBackButtonDoes) {
    struct Case {
        const char* scene;
        const char* next;
        const char* clip;
    };
    const Case cases[] = {
        {"About", "StartScreen", "SSbtn"},         {"GameRule1", "StartScreen", "SSbtn"},
        {"GameRule2", "StartScreen", "SSbtn"},     {"GameRule3", "StartScreen", "SSbtn"},
        {"GameRule4", "StartScreen", "SSbtn"},     {"levelScenes", "StartScreen", "ClickSoundLevelBtn"},
    };
    MakeSave(2, 1, 0);
    // Down and up each get a frame of their own. Without the release, the next press of the same
    // key would not count as a new one.
    auto press = [this](const char* key) {
        Input::InjectKey(key, true);
        Frames(1);
        Input::InjectKey(key, false);
        Frames(1);
    };
    for (const char* key : {"escape", "ac back", "pad b"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " " + key);
            Load(c.scene);
            Frames(2);
            engine->GetSubsystem<AudioSystem>()->ClearEvents();
            press(key);
            EXPECT_EQ(OneShots(), std::vector<std::string>{c.clip});
            Seconds(0.25f);
            EXPECT_EQ(SceneName(), c.next);
        }
        // The start screen has no screen to go back to, so it is tested apart from the table: the
        // first press opens the dialog and the second closes it.
        SCOPED_TRACE(std::string("StartScreen ") + key);
        Load("StartScreen");
        Frames(2);
        press(key);
        EXPECT_TRUE(Shown("Canvas/QuitPanel"));
        EXPECT_FALSE(Application::quitRequested());
        press(key);
        EXPECT_FALSE(Shown("Canvas/QuitPanel"));
        EXPECT_EQ(SceneName(), "StartScreen");
    }
}

TEST_F(FrontendTest, ASecondPressClicksAgainButDiesWithTheSceneTheFirstReplaced) {
    Load("StartScreen");
    Frames(2);
    Click("Canvas/PlayButton");
    Seconds(0.1f);
    Click("Canvas/AboutButton");  // nothing blocks it
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"SSbtn", "SSbtn"}));
    // The first press is due at 0.2 s and the second, made at 0.1 s, at 0.3 s. It is now 0.25 s,
    // so only the first has taken effect.
    Seconds(0.15f);
    EXPECT_EQ(SceneName(), "GameRule1");
    // Runs to 0.75 s, well past 0.3 s. Had the second wait outlived its scene, About would be
    // showing.
    Seconds(0.5f);
    EXPECT_EQ(SceneName(), "GameRule1");
}

TEST_F(FrontendTest, QuitDialogOpensClosesAndQuitsAtOnce) {
    Load("StartScreen");
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/QuitPanel"));
    Click("Canvas/QuitPanel/Card/NoButton");  // hidden: a click on it does nothing
    // Calls the handler directly, since the hidden button can't reach it: closing a closed dialog
    // must change nothing.
    Get<StartScript>("GameManager").NoQuit();
    EXPECT_FALSE(Shown("Canvas/QuitPanel"));

    Click("Canvas/QuitButton");
    EXPECT_TRUE(Shown("Canvas/QuitPanel"));
    Click("Canvas/QuitPanel/Card/NoButton");
    EXPECT_FALSE(Shown("Canvas/QuitPanel"));

    Click("Canvas/QuitButton");
    // Drops the sounds made so far, so that the check below is about the Yes button alone.
    engine->GetSubsystem<AudioSystem>()->ClearEvents();
    Click("Canvas/QuitPanel/Card/YesButton");
    EXPECT_TRUE(Application::quitRequested());  // at once: no frame, no wait
    EXPECT_TRUE(OneShots().empty());
}

TEST_F(FrontendTest, StoreButtonsOpenTheAddressesOfTheSettingsFile) {
    struct Case {
        const char* scene;
        const char* button;
        const char* key;
    };
    const Case cases[] = {{"StartScreen", "Canvas/ToviButton", "toviGame"},
                          {"StartScreen", "Canvas/BrellButton", "brellGame"},
                          {"levelScenes", "Canvas/MoreGamesButton", "toviGame"},
                          {"LoadScene", "Canvas/MoreGamesButton", "toviGame"}};
    MakeSave(2, 1, 0);
    const std::string settings = Application::ReadAllBytes(std::string(QM_ASSET_DIR) + "/settings/store.json").value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Load(c.scene);
        Frames(1);
        ASSERT_TRUE(Click(c.button));
        const std::string url = Application::lastOpenedUrl();
        EXPECT_FALSE(url.empty());
        // Compares against the raw text of the file, so the key, the single space after the colon
        // and the whole address must match, as in "toviGame": "address".
        const std::string entry = fmt::format("\"{}\": \"{}\"", c.key, url);
        EXPECT_NE(settings.find(entry), std::string::npos) << url;
    }
}

TEST_F(FrontendTest, EnteringTheStartScreenPreparesTheSaveEveryTime) {
    Load("StartScreen");
    Frames(1);
    EXPECT_EQ(DbScript::ConnectionString, Application::dataPath() + "/StreamingAssets/quillmarsh.db");
    // No save was made here, so lives 2, level 1 and rating 0 are what the start screen itself put
    // in.
    EXPECT_EQ(Stored("SELECT Lifecount || '/' || (SELECT UnlockLevels FROM Levels) || '/' || "
                     "(SELECT Rated FROM RatingController) FROM Lifes WHERE id=1"),
              "2/1/0");
    Exec("UPDATE Lifes SET Lifecount=6");
    Load("StartScreen");
    Frames(1);
    // The second visit must neither add a row nor put the lives back to 2.
    EXPECT_EQ(Stored("SELECT count(*) || ':' || Lifecount FROM Lifes"), "1:6");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(FrontendTest, ClickSoundsMatchTheirKeyExactly) {
    struct Case {
        const char* key;
        bool startScreenPlays;
        bool levelScreenPlays;
    };
    // Upper and lower case and a trailing space count, and each scene answers only to its own
    // clips: "SSbtn" is silent on the level screen.
    const Case cases[] = {{"SSbtn", true, false},
                          {"ssbtn", false, false},
                          {"SSBTN", false, false},
                          {"SSbtn ", false, false},
                          {"ClickSoundLeftRight", false, true},
                          {"ClickSoundLevelBtn", false, true},
                          {"clicksoundlevelbtn", false, false},
                          {"", false, false}};
    MakeSave(2, 1, 0);
    for (const char* scene : {"StartScreen", "levelScenes"}) {
        Load(scene);
        Frames(1);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(scene) + " '" + c.key + "'");
            engine->GetSubsystem<AudioSystem>()->ClearEvents();
            // Sent by method name, so the test needs no component type and works the same in both
            // scenes.
            Obj("Sfx").SendMessage("PlaySound", std::string(c.key));
            const bool expected = std::string(scene) == "StartScreen" ? c.startScreenPlays : c.levelScreenPlays;
            EXPECT_EQ(OneShots(), expected ? std::vector<std::string>{c.key} : std::vector<std::string>{});
        }
    }
}
