#pragma once
// Game time: scaled and unscaled frame time, the time scale and the fixed physics step.
#include <cstdint>

class Time {
public:
    // Frame time in scaled game seconds; inside a physics step it is the fixed step.
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    // Real seconds of this frame (capped at maximumDeltaTime).
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Scaled game seconds since the scene manager started.
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    // 1 is normal speed, 0 stops physics and every scaled wait.
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    // Takes effect at the next physics step.
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 1e-4f ? dt : 1e-4f; }
    static int64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // A frame never counts for more than this many real seconds (a stall does not explode physics).
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
    // At most this many physics steps run in one frame.
    static constexpr int maximumStepsPerFrame = 100;
    // The physics step at normal speed.
    static constexpr float normalFixedDeltaTime = 0.02f;

private:
    friend class Engine;
    static void Reset() {
        deltaTime_ = unscaledDeltaTime_ = 0;
        time_ = unscaledTime_ = 0;
        RestoreNormalSpeed();
        frameCount_ = 0;
        inFixedStep_ = false;
    }
    static void RestoreNormalSpeed() {
        timeScale_ = 1;
        fixedDeltaTime_ = normalFixedDeltaTime;
    }
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline float fixedDeltaTime_ = normalFixedDeltaTime;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};
