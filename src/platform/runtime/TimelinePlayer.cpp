#include "platform/runtime/TimelinePlayer.hpp"

#include <utility>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {
TouchPhase PhaseOf(const std::string& p) {
    if (p == "began") return TouchPhase::Began;
    if (p == "moved") return TouchPhase::Moved;
    if (p == "ended") return TouchPhase::Ended;
    if (p == "canceled") return TouchPhase::Canceled;
    return TouchPhase::Stationary;
}
}  // namespace

void TimelinePlayer::Apply(double now) {
    for (const TimelineEvent& e : timeline_.TakeDue(now)) {
        switch (e.kind) {
            case TimelineEvent::Kind::Touch: Input::InjectTouch(e.touchId, PhaseOf(e.phase), e.position); break;
            case TimelineEvent::Kind::Axis: Input::SetAxis(e.name, e.value); break;
            case TimelineEvent::Kind::Key: Input::InjectKey(e.name, e.down); break;
            case TimelineEvent::Kind::Screenshot: screenshots_.push_back(e.name); break;
            case TimelineEvent::Kind::Focus: InputSystem::SetFocused(e.down); break;
            case TimelineEvent::Kind::Click: {
                UiSystem* ui = Engine::Service<UiSystem>();
                if (!ui || !ui->ClickButton(e.name))
                    Log::Writef("Timeline: no button to click at '{}'", Log::Quote(e.name));
                break;
            }
        }
    }
}

std::vector<std::string> TimelinePlayer::TakeScreenshots() { return std::exchange(screenshots_, {}); }

bool TimelinePlayer::wantsScreenshots() const {
    for (const TimelineEvent& e : timeline_.events())
        if (e.kind == TimelineEvent::Kind::Screenshot) return true;
    return false;
}
