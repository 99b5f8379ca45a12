#pragma once
// One opened SDL game controller; closed when this goes away.
#include <memory>

struct _SDL_GameController;

class GamePad {
public:
    // Opens the controller at a device index; check isOpen().
    explicit GamePad(int deviceIndex);
    bool isOpen() const { return handle_ != nullptr; }
    // SDL's instance id, which its events carry.
    int instanceId() const { return instanceId_; }

    // A stick reading (-32768..32767) as -1..1, with the dead zone around the centre removed.
    static float StickValue(int raw, float deadZone = kDeadZone);
    // The dead zone a pad has until the player's settings give another.
    static constexpr float kDeadZone = 0.2f;

private:
    struct Closer {
        void operator()(_SDL_GameController* c) const;
    };
    std::unique_ptr<_SDL_GameController, Closer> handle_;
    int instanceId_ = -1;
};
