// Synthesises every sound the game names into 16-bit mono WAV files:
//   qm_soundgen <output folder>
// Each sound is seeded from its name, so every run writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Clicks.hpp"
#include "Impacts.hpp"
#include "Music.hpp"
#include "Voices.hpp"
#include "Wav.hpp"
#include "Whooshes.hpp"

namespace {
// One row of the table in main. The name is both the output file's stem and the source of the
// seed, so renaming a row changes its random draws as well as its path.
struct Sound {
    const char* name;
    float peak;  // loudest sample after scaling
    std::function<Samples(Rng&)> make;
};

// The lambda captures kind and cry by value because it runs later, in main's loop, after this call
// has returned.
Sound Cry(const char* name, EnemyKind kind, EnemyCry cry) {
    return {name, 0.85f, [kind, cry](Rng& r) { return EnemyCrySound(kind, cry, r); }};
}
}  // namespace

// Exits with 2 on a wrong argument count, 1 if at least one file could not be written, and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // With ec passed, a failure here does not throw; an unusable folder shows up below as failed
    // writes. A folder that already exists is fine.
    std::filesystem::create_directories(dir, ec);

    using K = EnemyKind;
    using C = EnemyCry;
    const Sound sounds[] = {
        {"Emptysword", 0.8f, SwishSound},
        {"3601", 0.8f, SpinWhooshSound},
        {"triggersword", 0.85f, SwordHitSound},
        {"BlockSound", 0.85f, BlockSound},
        {"BloodSfx", 0.85f, BloodSound},
        {"GateBlood", 0.9f, GateBloodSound},
        {"PlayerGut", 0.85f, HeroGruntSound},
        {"Playerheyyyy", 0.85f, HeroHeySound},
        {"EnemyAwake", 0.85f, EnemyAwakeSound},
        Cry("ZbruteDead", K::Brute, C::Dead),
        Cry("bruteGut", K::Brute, C::Gut),
        Cry("bruteAlert", K::Brute, C::Alert),
        Cry("ZmaleDead", K::Male, C::Dead),
        Cry("ZmaleGut", K::Male, C::Gut),
        Cry("ZmaleAlert", K::Male, C::Alert),
        Cry("ZpoliceDead", K::Police, C::Dead),
        Cry("ZpoliceGut", K::Police, C::Gut),
        Cry("ZPoliceAlert", K::Police, C::Alert),
        Cry("ZgirlDead", K::Girl, C::Dead),
        Cry("ZgirlGut", K::Girl, C::Gut),
        Cry("ZGirlAlert", K::Girl, C::Alert),
        {"WinningMusic", 0.8f, VictoryTuneSound},
        {"LevelMusic", 0.7f, LevelMusicSound},
        {"SSbtn", 0.5f, [](Rng& r) { return ClickSound(1050, 0.06f, false, r); }},
        {"ClickSoundLeftRight", 0.45f, [](Rng& r) { return ClickSound(1600, 0.05f, false, r); }},
        {"ClickSoundLevelBtn", 0.5f, [](Rng& r) { return ClickSound(760, 0.09f, true, r); }},
    };
    // A failed write is counted and the loop goes on, so one bad path does not stop the remaining
    // sounds.
    int failed = 0;
    for (const Sound& s : sounds) {
        // A fresh generator for each sound keeps rows independent: adding, removing or reordering
        // them leaves the random draws of the others unchanged.
        Rng rng(Rng::SeedOf(s.name));
        Samples samples = s.make(rng);
        // The level music loops: its ends must meet untouched.
        Finish(samples, s.peak, std::string(s.name) != "LevelMusic");
        const std::string path = (dir / (std::string(s.name) + ".wav")).string();
        if (!WriteWav(path, samples)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
