// A link planted in the data folder where the game writes is never written through: the game
// refuses it with one line (or, for a temporary file, never uses that name), and whatever the
// link points at outside the folder stays as it was.
#include <fstream>
#include <functional>

#include "SaveFixture.hpp"
#include "platform/runtime/GameServices.hpp"
#include "save/SaveConnection.hpp"
#include "save/SettingsFile.hpp"

namespace fs = std::filesystem;

namespace {
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int LinesSaying(const std::string& words) {
    int n = 0;
    for (const std::string& line : Log::Lines()) n += line.find(words) != std::string::npos;
    return n;
}
}  // namespace

class PlantedLinkTest : public SaveFixture {
public:
    fs::path outside;  // where the links lead: a folder the game has no business in
    void SetUp() override {
        SaveFixture::SetUp();
        char pattern[] = "/tmp/qm_outside_XXXXXX";
        outside = mkdtemp(pattern);
        SettingsFile::Forget();
    }
    void TearDown() override {
        Log::SetFile("");
        SettingsFile::Forget();
        std::error_code ec;
        fs::remove_all(outside, ec);
        SaveFixture::TearDown();
    }
};

TEST_F(PlantedLinkTest, ALinkWhereTheGameWritesIsRefusedWithOneLineAndItsTargetIsLeftAlone) {
    struct Case {
        const char* what;
        const char* at;       // the link's place in the data folder
        const char* target;   // its target in the outside folder: "victim" holds text, the others are missing or a folder
        bool refused;         // the game says so in one line; false: it never uses that name at all
        std::function<void()> write;
    };
    const auto saveSettings = [] {
        PlayerSettings s;
        s.musicVolume = 0.5f;
        SettingsFile::Save(SettingsFile::Path(), s);
    };
    const auto startAndSpend = [] {
        StartScreenVisit();
        try {
            SaveConnection save;
            save.SetLifecount(5);
        } catch (const SaveError&) {
        }
    };
    const Case cases[] = {
        {"the settings' old temporary name", "settings.json.tmp", "victim", false, saveSettings},
        {"the settings file", "settings.json", "victim", true, saveSettings},
        {"the log", "quillmarsh.log", "victim", true,
         [this] {
             SetUpFolders(root.string());
             Log::Write("a line for the log");
         }},
        {"the save", "data/StreamingAssets/quillmarsh.db", "victim", true, startAndSpend},
        {"the save, to a file not there yet", "data/StreamingAssets/quillmarsh.db", "missing.db", true, startAndSpend},
        {"the save's journal", "data/StreamingAssets/quillmarsh.db-journal", "victim", true, startAndSpend},
        {"the save's folder", "data/StreamingAssets", "folder", true, startAndSpend},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::remove_all(outside);
        fs::create_directories(outside / "folder");
        std::ofstream(outside / "victim") << "keep me";
        const fs::path link = root / c.at;
        fs::create_directories(link.parent_path());
        fs::create_symlink(outside / c.target, link);
        Log::Clear();

        c.write();

        EXPECT_EQ(Slurp(outside / "victim"), "keep me");
        EXPECT_FALSE(fs::exists(outside / "missing.db"));
        EXPECT_TRUE(fs::is_empty(outside / "folder"));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(LinesSaying("is a link"), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(LinesSaying(link.string()), 1);
        }
        Log::SetFile("");
    }
}
