#include "level/LifeButton.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "save/SaveConnection.hpp"

void LifeButton::OnEnable() {
    if (!read_ && Label) {
        usableText_ = Label->text;
        read_ = true;
    }
    Button* button = GetComponent<Button>();
    if (!button) return;
    try {
        SaveConnection save;
        const bool any = save.Get<Lifes>(1).LifecountValue() > 0;
        button->interactable = any;
        if (Label) Label->text = any ? usableText_ : noLivesText;
    } catch (const SaveError& e) {
        // Unread, it stays as it was: spending a life reports its own failure.
        Log::Write(e.what());
    }
}
