/*
 * Checks coroutine sequences that behaviours start and the scene resumes frame by frame.
 * StartSequence runs the body at once up to its first Wait, and later frames count that wait down
 * in scaled game time. The tests read progress from `stage`, or from the order in which values are
 * pushed.
 */
#include <gtest/gtest.h>

#include "Harness.hpp"

namespace {
class Timer : public Behaviour {
public:
    int stage = 0;
    // Stays at -1 until the wait is over, then holds unscaled time, so slow motion shows up as a
    // later end.
    double endedAtReal = -1;
    Sequence Run(float wait) {
        stage = 1;
        co_await Wait(wait);
        stage = 2;
        endedAtReal = Time::unscaledTime();
    }
};
}  // namespace

TEST(Sequences, RunUpToTheirFirstWaitWhenStarted) {
    CoreHarness h;
    auto& t = h.scene->CreateObject("T").AddComponent<Timer>();
    t.StartSequence(t.Run(0.2f));
    EXPECT_EQ(t.stage, 1);
}

struct WaitCase {
    float timeScale;
    float realFrame;
    int frames;
    bool ended;
    double endsAtReal;  // real seconds when it ends, checked when `ended`
};

class SequenceWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SequenceWait, WaitsInScaledGameTime) {
    const WaitCase c = GetParam();
    CoreHarness h;
    auto& t = h.scene->CreateObject("T").AddComponent<Timer>();
    Time::SetTimeScale(c.timeScale);
    t.StartSequence(t.Run(0.2f));
    h.Frames(c.frames, c.realFrame);
    EXPECT_EQ(t.stage == 2, c.ended);
    if (c.ended) {
        // Half a frame of tolerance: ending one frame early or late fails.
        EXPECT_NEAR(t.endedAtReal, c.endsAtReal, c.realFrame * 0.5);
    }
}

// Each frame adds realFrame * timeScale of game time. At scale 0.2 that is 0.004 s, so a wait of
// 0.2 s needs 50 frames, which last 1 s of real time.
INSTANTIATE_TEST_SUITE_P(Table, SequenceWait,
                         ::testing::Values(WaitCase{1.0f, 0.02f, 9, false, 0},     // 0.18 s: not yet
                                           WaitCase{1.0f, 0.02f, 10, true, 0.2},   // 0.2 s: done
                                           WaitCase{0.2f, 0.02f, 49, false, 0},    // slow motion stretches it
                                           WaitCase{0.2f, 0.02f, 50, true, 1.0},   // to 1 s of real time
                                           WaitCase{0.0f, 0.02f, 500, false, 0})); // stopped time never ends it

TEST(Sequences, NeverRunAfterTheirObjectIsDestroyedOrDeactivated) {
    for (bool destroy : {true, false}) {
        CoreHarness h;
        GameObject& go = h.scene->CreateObject("T");
        auto& t = go.AddComponent<Timer>();
        t.StartSequence(t.Run(0.1f));
        h.Frames(2, 0.02f);
        if (destroy) Destroy(go);
        else go.SetActive(false);
        h.Frames(1, 0.02f);
        if (!destroy) {
            go.SetActive(true);
            // Switching the object back on must not revive the sequence, so the count is read
            // after reactivation and `stage` is still 1 well past the 0.1 s wait.
            EXPECT_EQ(h.scene->sequences().running(), 0u);
            h.Frames(20, 0.02f);
            EXPECT_EQ(t.stage, 1) << "a deactivated object's sequence ended for good";
        } else {
            h.Frames(20, 0.02f);
            EXPECT_EQ(h.scene->sequences().running(), 0u);
        }
    }
}

TEST(Sequences, ResumeInTheOrderTheyStarted) {
    CoreHarness h;
    std::vector<int> order;
    struct Two : Behaviour {
        std::vector<int>* order = nullptr;
        Sequence Tag(int n) {
            co_await Wait(0.05f);
            order->push_back(n);
        }
    };
    auto& b = h.scene->CreateObject("T").AddComponent<Two>();
    b.order = &order;
    for (int n : {3, 1, 2}) b.StartSequence(b.Tag(n));
    // Five frames make 0.1 s, past the 0.05 s wait. All three sequences fall due in the same
    // frame, so only their starting order can decide the result.
    h.Frames(5, 0.02f);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}
