// Feeds arbitrary bytes to the scene loader as a scene file: it must refuse or build, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/assets/SceneLoader.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace {
// Gives the loader a field of each kind to fill from hostile text: plain values, small structs,
// object references, one to its own type, and a list.
class Probe : public Behaviour {
public:
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string text;
    Vector3 offset{0, 0, 0};
    Color tint;
    LayerMask mask;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Probe> peer;
    std::vector<Ref<GameObject>> list;
    QM_COMPONENT(Probe, fields(speed, count, flag, text, offset, tint, mask, target, anchor, peer, list))
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A function-local static is initialised once per process, so the registration is done on the
    // first input and not repeated for later ones.
    static const bool ready = [] {
        Log::SetEchoToStderr(false);
        ComponentRegistry::Register<Probe>();
        return true;
    }();
    (void)ready;
    Engine engine;
    std::string error;
    // The explicit size keeps zero bytes inside the input from cutting the text short.
    auto scene = SceneLoader::FromText("Fuzz", std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (scene) {
        engine.SetScene(std::move(scene));
        // Loading alone would not run component code, so a scene that builds is also stepped once.
        engine.RunFrame(0.02f);
    }
    Log::Clear();
    return 0;
}
