// The cost of writing the animated pose into the joints of many jointed characters, each a copy
// of the hero's skeleton (13 joints, 45 objects) running the hero's controller, reported per rig:
// a frame's pass after the animators moved, and a physics step's pass with nothing changed since.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace {
struct RigCrowd {
    Engine engine;
    AnimationSystem& animation;
    Scene& scene;

    RigCrowd(int count, bool rigs)
        : animation(engine.AddSubsystem<AnimationSystem>()),
          scene(engine.SetScene(std::make_unique<Scene>("Bench"))) {
        Log::SetEchoToStderr(false);
        Application::SetAssetsPath(QM_ASSET_DIR);
        for (int i = 0; i < count; ++i) {
            GameObject& root = scene.CreateObject("Hero" + std::to_string(i));
            Animator& a = root.AddComponent<Animator>();
            a.controller = "Hero";
            a.SetFloat("InputV", 1);  // running: a looping clip that turns nine joints
            Skeleton(root.transform());
            if (rigs) animation.AddRig(root);
        }
        engine.RunFrame(0.02f);
    }

    // The hero's joints, each with two parts hanging from it as the prefab has.
    void Skeleton(Transform& root) {
        Transform& body = Joint("Body", root);
        Transform& hips = Joint("Hips", body);
        Transform& spine = Joint("Spine", hips);
        Joint("Head", spine);
        Transform& shoulderR = Joint("ShoulderR", spine);
        Joint("Sword", Joint("ElbowR", shoulderR));
        Joint("ElbowL", Joint("ShoulderL", spine));
        Joint("KneeL", Joint("HipL", hips));
        Joint("KneeR", Joint("HipR", hips));
    }
    Transform& Joint(const char* name, Transform& parent) {
        Transform& t = scene.CreateObject(name, &parent).transform();
        t.SetLocalPosition({0, -0.3f, 0});
        scene.CreateObject("Part", &t);
        scene.CreateObject("Part", &t);
        return t;
    }
};

void PerRig(benchmark::State& state, int n) {
    state.counters["ns_per_rig"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Animators advance without rigs: the baseline the pose pass adds to.
void AnimatorsAdvanceWithoutRigs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RigCrowd crowd(n, false);
    for (auto _ : state) crowd.animation.Animate(1.0f / 60.0f);
    PerRig(state, n);
}

// Animators advance and every rig's joints take the new pose (the frame's pass).
void AnimatorsAdvanceAndRigsTakeThePose(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RigCrowd crowd(n, true);
    for (auto _ : state) crowd.animation.Animate(1.0f / 60.0f);
    PerRig(state, n);
}

// The physics step's pass when no animator moved since the frame's pass: checked, not recomputed.
void RigsCheckedWithNothingChanged(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RigCrowd crowd(n, true);
    for (auto _ : state) crowd.animation.BeforePhysicsStep();
    PerRig(state, n);
}
}  // namespace

BENCHMARK(AnimatorsAdvanceWithoutRigs)->Arg(10)->Arg(100);
BENCHMARK(AnimatorsAdvanceAndRigsTakeThePose)->Arg(10)->Arg(100);
BENCHMARK(RigsCheckedWithNothingChanged)->Arg(10)->Arg(100);
BENCHMARK_MAIN();
