/*
 * Turns touches, bound keys and scripted calls into pointer events and button clicks on UI
 * controls. All three share one list of presses, told apart by their key: empty for a finger,
 * "script" for a scripted hold, otherwise the bound key. Begin adds an entry and sends pointer
 * down; End sends pointer up but leaves erasing the entry to its caller. PollInput handles touches
 * before keys, and a held control takes no second press, so a finger wins over a key that goes
 * down in the same frame. The ClickButton calls bypass the list.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/ButtonBindings.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/UiRaycaster.hpp"

namespace {
constexpr int kScriptPointer = -1;
constexpr int kKeyPointer = -2;
const std::string kScriptKey = "script";

void Send(GameObject& go, void (Behaviour::*handler)(PointerEventData&), PointerEventData& data) {
    for (Behaviour* b : go.GetComponents<Behaviour>())
        if (!b->isDestroyed() && b->isActiveAndEnabled()) (b->*handler)(data);
}

Vector2 CentreOf(const GameObject& go) { return RectSpace::Of(go).screenRect().center(); }
}  // namespace

void UiSystem::PollInput() {
    Scene* scene = Engine::CurrentScene();
    if (!scene) return;
    RouteTouches(*scene);
    RouteKeys(*scene);
}

bool UiSystem::Held(const GameObject& control) const {
    return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.target.get() == &control; });
}

UiSystem::Press& UiSystem::Begin(Scene& scene, GameObject& control, int pointerId, const std::string& key,
                                 const Vector2& at) {
    // Handlers may rely on their first-enable hook having run, even on the scene's first frame.
    scene.RunPendingStarts();
    // Recorded before any handler runs, so Held already answers true for this control inside
    // OnPointerDown.
    presses_.push_back({pointerId, key, control, {pointerId, at, {0, 0}, at, nullptr}});
    if (auto* b = control.GetComponent<Button>()) b->SetPressed(true);
    Send(control, &Behaviour::OnPointerDown, presses_.back().data);
    return presses_.back();
}

void UiSystem::End(Press& press) {
    GameObject* go = press.target.get();
    if (!go) return;
    if (auto* b = go->GetComponent<Button>()) b->SetPressed(false);
    Send(*go, &Behaviour::OnPointerUp, press.data);
}

void UiSystem::RouteTouches(Scene& scene) {
    std::vector<int> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        seen.push_back(t.fingerId);
        auto it = std::find_if(presses_.begin(), presses_.end(),
                               [&](const Press& p) { return p.key.empty() && p.pointerId == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            if (it != presses_.end()) {  // a press we never saw end
                End(*it);
                presses_.erase(it);
            }
            GameObject* control = UiRaycaster::HandlerAt(scene, t.position);
            // A second finger on a held control gets no entry, so its later moves and release are
            // ignored too.
            if (control && !Held(*control)) Begin(scene, *control, t.fingerId, "", t.position);
            continue;
        }
        if (it == presses_.end() || t.phase == TouchPhase::Stationary) continue;
        Press& p = *it;
        // Taken before the stored position is overwritten: from (100, 50) to (110, 45) the delta
        // is (10, -5).
        p.data.delta = t.position - p.data.position;
        p.data.position = t.position;
        GameObject* go = p.target.get();
        if (t.phase == TouchPhase::Moved) {
            if (!go) continue;
            // The button looks pressed only while the finger is still on it.
            if (auto* b = go->GetComponent<Button>()) b->SetPressed(UiRaycaster::HandlerAt(scene, t.position) == go);
            Send(*go, &Behaviour::OnDrag, p.data);
            continue;
        }
        // Decided before End, whose handlers may move or hide the control. A touch that finishes
        // in another phase than Ended lets go without a click.
        const bool click = t.phase == TouchPhase::Ended && go && UiRaycaster::HandlerAt(scene, t.position) == go;
        End(p);
        presses_.erase(it);
        if (click)
            if (auto* b = go->GetComponent<Button>()) b->Click();
    }
    // Fingers that vanished without an end (the input was reset) let go without a click.
    for (size_t i = presses_.size(); i-- > 0;) {
        // Walking backwards keeps the indices still to visit valid after an erase. Keyed presses
        // stay, as no finger backs them.
        Press& p = presses_[i];
        if (!p.key.empty() || std::find(seen.begin(), seen.end(), p.pointerId) != seen.end()) continue;
        End(p);
        presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void UiSystem::RouteKeys(Scene& scene) {
    for (const ButtonBinding& binding : ButtonBindings::table()) {
        const std::string& key = binding.key;
        auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.key == key; });
        if (Input::GetKeyUp(key) && it != presses_.end()) {
            // Another key bound to the same control and still down keeps holding it.
            if (const std::string* other = HeldKeyFor(binding.objectName, key)) {
                // With keys A and B on one control, A down starts the press and B down adds none.
                // When A goes up the entry is renamed to B, with no pointer up, so B's release
                // ends it.
                it->key = *other;
                continue;
            }
            End(*it);
            presses_.erase(it);
            continue;
        }
        if (!Input::GetKeyDown(key) || it != presses_.end()) continue;
        GameObject* control = scene.Find(binding.objectName);
        if (!control || Held(*control)) continue;
        // A key presses the control as a tap on its centre would: not while a panel covers it.
        const Vector2 centre = CentreOf(*control);
        if (UiRaycaster::HandlerAt(scene, centre) != control) continue;
        Begin(scene, *control, kKeyPointer, key, centre);
        // A key clicks at once on going down, while a finger clicks only on release.
        if (auto* b = control->GetComponent<Button>()) b->Click();
    }
}

const std::string* UiSystem::HeldKeyFor(const std::string& objectName, const std::string& released) const {
    // A key going up in this same frame does not count, so releasing both at once ends the press
    // instead of passing it on.
    for (const ButtonBinding& b : ButtonBindings::table())
        if (b.objectName == objectName && b.key != released && Input::GetKey(b.key) && !Input::GetKeyUp(b.key))
            return &b.key;
    return nullptr;
}

bool UiSystem::ClickButton(GameObject& control) {
    if (!control.activeInHierarchy() || control.isDestroyed()) {
        Log::Writef("Cannot click '{}': it is not shown", ObjectPath(control));
        return false;
    }
    const Vector2 centre = CentreOf(control);
    // One event object serves both down and up, so what a down handler writes into it reaches the
    // up handler.
    PointerEventData data{kScriptPointer, centre, {0, 0}, centre, nullptr};
    control.scene().RunPendingStarts();
    Send(control, &Behaviour::OnPointerDown, data);
    Send(control, &Behaviour::OnPointerUp, data);
    if (auto* b = control.GetComponent<Button>()) return b->Click();
    return control.GetComponent<Behaviour>() != nullptr;
}

bool UiSystem::ClickButton(const std::string& pathOrName) {
    Scene* scene = Engine::CurrentScene();
    GameObject* go = scene ? scene->Find(pathOrName) : nullptr;
    if (!go) {
        Log::Writef("Cannot click '{}': no shown object has that path or name", Log::Quote(pathOrName));
        return false;
    }
    return ClickButton(*go);
}

bool UiSystem::PressButton(GameObject& control) {
    if (!control.activeInHierarchy() || control.isDestroyed() || Held(control)) return false;
    // The non-empty key keeps the sweep for vanished fingers in RouteTouches from ending this
    // hold.
    Begin(control.scene(), control, kScriptPointer, kScriptKey, CentreOf(control));
    return true;
}

bool UiSystem::ReleaseButton(GameObject& control) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.key == kScriptKey && p.target.get() == &control; });
    if (it == presses_.end()) return false;
    // Only pointer up is sent: a scripted hold does not click the button.
    End(*it);
    presses_.erase(it);
    return true;
}

bool UiSystem::IsPointerOverUi(int fingerId) const {
    // A finger that slid off its control still counts while it holds it.
    if (pressTarget(fingerId)) return true;
    Scene* scene = Engine::CurrentScene();
    if (!scene) return false;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        // Any raycast target counts here, with or without a handler, and the minimum hit size
        // plays no part.
        if (t.fingerId == fingerId) return UiRaycaster::TopmostAt(*scene, t.position) != nullptr;
    }
    return false;
}

GameObject* UiSystem::pressTarget(int fingerId) const {
    for (const Press& p : presses_)
        if (p.key.empty() && p.pointerId == fingerId) return p.target.get();
    return nullptr;
}
