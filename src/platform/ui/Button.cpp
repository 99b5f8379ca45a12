/*
 * Carries out a click by finding the bound operation by name on the target object and then calling
 * the listeners added in code. A binding that cannot be resolved is logged, yet the listeners
 * still run and Click still returns true.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/Log.hpp"

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled() || isDestroyed()) return false;
    RunBinding();
    const auto listeners = listeners_;  // a listener may change the list
    for (auto& l : listeners) l();
    return true;
}

void Button::RunBinding() {
    if (operation.empty()) return;
    const std::string where = ObjectPath(gameObject());
    GameObject* go = target.get();
    if (!go) {
        Log::Writef("Button '{}': its target object is missing, '{}' not called", where, operation);
        return;
    }
    const MessageArg arg = argument.empty() ? MessageArg{} : MessageArg{argument};
    const OperationId op = InternOperation(operation);
    if (component.empty()) {
        if (go->SendMessage(op, arg) == 0)
            Log::Writef("Button '{}': nothing on '{}' has the operation '{}'", where, ObjectPath(*go), operation);
        return;
    }
    for (const auto& c : go->components()) {
        // The first live component of that type decides: if it lacks the operation, a second one
        // is not tried.
        if (c->isDestroyed() || c->type().name != component) continue;
        if (const OperationInfo* info = c->type().FindOperation(op)) {
            info->call(*c, arg);
        } else {
            Log::Writef("Button '{}': {} has no operation '{}'", where, component, operation);
        }
        return;
    }
    Log::Writef("Button '{}': object '{}' has no {}", where, ObjectPath(*go), component);
}

Color Button::tint() const {
    // Tested before the press, so a dimmed button keeps its disabled tint while held, although it
    // still clicks.
    if (looksDisabled()) return disabledColor;
    return pressed_ ? pressedColor : Color{1, 1, 1, 1};
}
