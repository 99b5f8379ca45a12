// Synthesises every sound the game names into 16-bit mono WAV files, each at the loudness of its
// kind, or reports the loudness of files already written:
//   qm_soundgen <output folder>
//   qm_soundgen --report <folder>
// Each sound is seeded from its name, so every run writes the same bytes.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "Ambience.hpp"
#include "Clicks.hpp"
#include "Footsteps.hpp"
#include "Impacts.hpp"
#include "Loudness.hpp"
#include "Music.hpp"
#include "Voices.hpp"
#include "Wav.hpp"
#include "Whooshes.hpp"

namespace {
// Sounds of one kind sit at one loudness, so none of them jumps out of its fellows; the kinds sit
// apart from each other by how much they should draw the ear.
struct Kind {
    // Printed in the report only; two kinds may share it, as the music ones do.
    const char* name;
    // The level handed to Finish when generating; the report does not compare against it.
    float lufs;
};
// Levels in LUFS. The tune and bells are set relative to the music bed, at -25 and -28 while it is
// at -20, so changing the bed's level moves all three loops together.
constexpr Kind kCry{"cries", -16}, kBlow{"blows", -17}, kSwing{"swings", -17}, kClick{"clicks", -19},
    kMusic{"music", -18}, kMusicBed{"music", -20}, kStep{"steps", -24}, kBed{"marsh beds", -30};

struct Sound {
    // Serves as both the file name without its extension and the random seed, so renaming a sound
    // also changes its noise.
    const char* name;
    Kind kind;
    std::function<Samples(Rng&)> make;
    // Passed negated as the last argument of Finish. Entries that leave it out, including those
    // built by Cry, are one-shots.
    bool loops = false;  // its ends must meet untouched
};

Sound Cry(const char* name, EnemyKind kind, EnemyCry cry) {
    // Kind and cry are captured by value because the lambda is called long after this function has
    // returned. The name is kept as a bare pointer, so it has to outlive the table, as a string
    // literal does.
    return {name, kCry, [kind, cry](Rng& r) { return EnemyCrySound(kind, cry, r); }};
}

// Measures each listed file and prints one row for it. A file that ReadWav rejects, whether absent
// or in another format, gets a row of its own and the loop goes on; one such file is enough to
// make the result 1. Levels are printed for a person to judge and do not affect the result.
int Report(const std::filesystem::path& dir, const std::vector<Sound>& sounds) {
    std::printf("%-22s %-11s %8s %9s %7s\n", "sound", "kind", "LUFS", "peak dBFS", "seconds");
    int missing = 0;
    for (const Sound& s : sounds) {
        Samples samples;
        if (!ReadWav((dir / (std::string(s.name) + ".wav")).string(), samples)) {
            std::printf("%-22s %-11s   (no such file)\n", s.name, s.kind.name);
            ++missing;
            continue;
        }
        // Loudness and length both take the samples to be at kRate, the rate WriteWav puts in the
        // header.
        std::printf("%-22s %-11s %8.1f %9.1f %7.2f\n", s.name, s.kind.name, IntegratedLoudness(samples, kRate),
                    PeakDb(samples), static_cast<float>(samples.size()) / kRate);
    }
    return missing ? 1 : 0;
}
}  // namespace

// Exit codes: 0 when every sound was written or read, 1 when at least one failed, 2 for wrong
// arguments.
int main(int argc, char** argv) {
    const bool report = argc == 3 && std::strcmp(argv[1], "--report") == 0;
    if (argc != 2 && !report) {
        std::fprintf(stderr, "usage: %s <output folder> | --report <folder>\n", argv[0]);
        return 2;
    }
    // The folder is the last argument in both forms: argv[1] when generating, argv[2] after
    // --report.
    const std::filesystem::path dir = argv[argc - 1];

    using K = EnemyKind;
    using C = EnemyCry;
    // One table drives both modes, so a sound added here is generated and reported alike. Row
    // order sets only the order of work and of report rows.
    const std::vector<Sound> sounds = {
        {"Emptysword", kSwing, SwishSound},
        {"3601", kSwing, SpinWhooshSound},
        {"triggersword", kBlow, SwordHitSound},
        {"BlockSound", kBlow, BlockSound},
        {"BloodSfx", kBlow, BloodSound},
        {"GateBlood", kBlow, GateBloodSound},
        {"PlayerGut", kCry, HeroGruntSound},
        {"Playerheyyyy", kCry, HeroHeySound},
        {"EnemyAwake", kCry, EnemyAwakeSound},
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
        {"WinningMusic", kMusic, VictoryTuneSound},
        {"LevelMusic", kMusicBed, LevelMusicSound, true},
        {"LevelMusicTune", {"music", kMusicBed.lufs - 5}, LevelMusicTuneSound, true},
        {"LevelMusicBells", {"music", kMusicBed.lufs - 8}, LevelMusicBellsSound, true},
        {"SSbtn", kClick, [](Rng& r) { return ClickSound(1050, 0.06f, false, r); }},
        {"ClickSoundLeftRight", kClick, [](Rng& r) { return ClickSound(1600, 0.05f, false, r); }},
        {"ClickSoundLevelBtn", kClick, [](Rng& r) { return ClickSound(760, 0.09f, true, r); }},
        {"StepBoards", kStep, BoardStepSound},
        {"StepMud", kStep, MudStepSound},
        {"StepStone", kStep, StoneStepSound},
        {"MarshWind", kBed, WindBedSound, true},
        {"MarshWater", kBed, WaterBedSound, true},
        {"MarshFrogs", kBed, FrogBedSound, true},
    };
    // Returns before the folder is created, so reporting writes nothing to disk.
    if (report) return Report(dir, sounds);

    std::error_code ec;
    // The error_code overload keeps a failure from throwing; a folder that could not be made shows
    // up below as failed writes.
    std::filesystem::create_directories(dir, ec);
    int failed = 0;
    for (const Sound& s : sounds) {
        // A fresh generator for each sound keeps them independent: adding, removing or reordering
        // rows leaves the random numbers of the others as they were.
        Rng rng(Rng::SeedOf(s.name));
        Samples samples = s.make(rng);
        // Works on the samples in place and has to come before WriteWav, which stores them as
        // 16-bit values.
        Finish(samples, s.kind.lufs, !s.loops);
        const std::string path = (dir / (std::string(s.name) + ".wav")).string();
        // A failed write is counted and the rest are still attempted, so one run names every file
        // that could not be written.
        if (!WriteWav(path, samples)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
