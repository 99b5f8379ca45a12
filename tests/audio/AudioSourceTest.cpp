/*
 * Plays sounds through audio sources and checks the events the audio system records, along with
 * each source's own idea of whether it is playing. With the recording backend, time moves only
 * when a test runs frames, so clip ends can be placed exactly: the harness's Beep lasts 0.5 s and
 * its Music 2 s. One test opens the real SDL backend instead and therefore has to set and restore
 * an environment variable.
 */
#include <gtest/gtest.h>

#include "audio/AudioHarness.hpp"
#include "platform/audio/RecordingAudioBackend.hpp"

TEST(AudioSource, OneShotsOverlapWhatTheSourcePlaysAndStopEndsThemAll) {
    AudioHarness h;
    GameObject& hero = h.scene->CreateObject("Hero");
    AudioSource& voice = h.Source("Voice", &hero);
    voice.clip = "Music";
    voice.loop = true;
    voice.Play();
    auto beep = Resources::LoadAudioClip("Beep");
    ASSERT_TRUE(beep);
    voice.PlayOneShot(beep, 0.5f);
    h.Seconds(0.2f);
    voice.PlayOneShot(beep);

    ASSERT_EQ(h.audio->events().size(), 3u);
    const AudioEvent& music = h.audio->events()[0];
    EXPECT_EQ(music.action, "play");
    EXPECT_EQ(music.clip, "Music");
    EXPECT_EQ(music.source, "Hero/Voice");
    EXPECT_TRUE(music.loop);
    const AudioEvent& second = h.audio->events()[2];
    EXPECT_EQ(second.action, "oneshot");
    EXPECT_EQ(second.clip, "Beep");
    // Event times count from the harness's start: 0.2 s is 12 frames of 1/60 s, and the tolerance
    // is a little over one frame.
    EXPECT_NEAR(second.time, 0.2, 0.02);
    EXPECT_FLOAT_EQ(h.audio->events()[1].volume, 0.5f);

    // Both beeps end after their half second; the looping music plays on through them.
    h.Seconds(2.5f);
    // By now 2.7 s have passed, more than the 2 s clip, so only looping can keep the source
    // playing.
    EXPECT_TRUE(voice.isPlaying());
    // A sound that runs out by itself records no stop event; only the call to Stop below does.
    EXPECT_EQ(h.EventsOf("stop"), 0);

    voice.PlayOneShot(beep);
    voice.PlayOneShot(beep);
    voice.Stop();
    EXPECT_FALSE(voice.isPlaying());
    h.Seconds(0.1f);
    EXPECT_FALSE(voice.isPlaying());
    // Three voices were ended, but the event is recorded once for the source, not once per voice.
    EXPECT_EQ(h.EventsOf("stop"), 1);
    EXPECT_EQ(h.audio->events().back().source, "Hero/Voice");
}

TEST(AudioSource, AnUnknownClipPlaysNothingAndIsReportedOnce) {
    AudioHarness h;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Resources::LoadAudioClip("ZmaleGrunt"), nullptr);
    AudioSource& s = h.Source("Enemy");
    s.clip = "ZmaleGrunt";
    s.Play();
    // The failed load hands over a null clip, which must be ignored without an event.
    s.PlayOneShot(Resources::LoadAudioClip("ZmaleGrunt"));
    h.Frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(h.audio->events().empty());
    int lines = 0;
    // Counts only lines with the quoted name, so unrelated log output does not matter.
    for (auto& l : Log::Lines()) lines += l.find("'ZmaleGrunt'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(AudioSource, PlaysOnBecomingActiveRecordsVolumeChangesAndFallsSilentWhenSwitchedOff) {
    AudioHarness h;
    GameObject& go = h.scene->CreateObject("BackgroundSounds");
    // Switched off first so that the clip and playOnAwake are set before the object becomes
    // active, which is what starts the sound.
    go.SetActive(false);
    AudioSource& music = go.AddComponent<AudioSource>();
    music.clip = "Music";
    music.loop = true;
    music.playOnAwake = true;
    go.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(h.EventsOf("play"), 1);

    music.volume = 0.15f;
    h.Frames(1);
    // A second frame at the same volume must not record another change.
    h.Frames(1);
    ASSERT_EQ(h.EventsOf("volume"), 1);
    EXPECT_FLOAT_EQ(h.audio->events().back().volume, 0.15f);

    go.SetActive(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(h.EventsOf("stop"), 1);
}

TEST(AudioSource, SoundRunsInRealTimeAndWaitsWhileTheAudioIsPaused) {
    AudioHarness h;
    AudioSource& s = h.Source("Hero");
    auto beep = Resources::LoadAudioClip("Beep");
    Time::SetTimeScale(0.2f);  // slow motion does not stretch a sound
    s.PlayOneShot(beep);
    h.Seconds(0.3f);
    h.audio->SetPaused(true);
    h.Seconds(1.0f);
    EXPECT_TRUE(s.isPlaying());
    h.audio->SetPaused(false);
    // The beep has now played 0.3 + 0.15 = 0.45 s of its 0.5 s, the paused second not counted. The
    // next 0.1 s ends it; at the slowed time scale only 0.11 s would have gone by.
    h.Seconds(0.15f);
    EXPECT_TRUE(s.isPlaying());
    h.Seconds(0.1f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(h.EventsOf("pause"), 1);
    EXPECT_EQ(h.EventsOf("resume"), 1);
}

TEST(AudioSystem, TheMixerBackendOpensOnTheDummyDriverOrFallsBackToItAndPlaysOverlappingSounds) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may invalidate the pointer getenv returned; the pointer itself
    // is then used only to tell unset from set.
    const std::string saved = before ? before : "";
    // The failing driver comes last: the fallback pins SDL to the dummy driver for the process.
    for (const char* driver : {"dummy", "nosuchdriver"}) {
        SCOPED_TRACE(driver);
        setenv("SDL_AUDIODRIVER", driver, 1);
        // Built after the variable is set, since SDL reads the driver's name when audio is opened.
        AudioHarness h(AudioOutput::Device);
        ASSERT_EQ(h.audio->backendName(), "SDL audio");
        AudioSource& s = h.Source("Hero");
        s.clip = "Music";
        s.Play();
        s.PlayOneShot(Resources::LoadAudioClip("Beep"));
        EXPECT_TRUE(s.isPlaying());
        s.Stop();
        EXPECT_FALSE(s.isPlaying());
        EXPECT_EQ(h.EventsOf("play") + h.EventsOf("oneshot"), 2);
    }
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioSource, LayersLoopAlongWithTheMainClipAtItsVolumeAndStopWithIt) {
    AudioHarness h;
    AudioSource& music = h.Source("Music");
    music.clip = "Music";
    music.layers = {"Beep", "NoSuchLayer"};
    music.volume = 0.6f;
    music.Play();
    std::vector<std::string> plays;
    for (const AudioEvent& e : h.audio->events()) plays.push_back(e.action + " " + e.clip + (e.loop ? " loop" : ""));
    EXPECT_EQ(plays, (std::vector<std::string>{"play Music", "play Beep loop"})) << "the missing layer plays nothing";
    // A reference to the backend's live list, so the later checks see voices come and go without
    // fetching it again.
    const auto& voices = static_cast<const RecordingAudioBackend&>(h.audio->backend()).voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[1].loop) << "a layer loops even under a main clip that plays once";

    h.Seconds(3);  // past the main clip's 2 s: it ends, the looping layer plays on
    EXPECT_TRUE(music.isPlaying());
    music.volume = 0.3f;
    h.Frames(1);
    for (const auto& v : voices) EXPECT_FLOAT_EQ(v.volume, 0.3f);

    music.Stop();
    EXPECT_TRUE(voices.empty());
    EXPECT_FALSE(music.isPlaying());
}
