/*
 * Dresses the button by the lives count in the save. OnEnable() keeps the scene's own look once,
 * then Show() switches between that look and the no-lives one.
 */
#include "level/LifeButton.hpp"

#include "platform/core/Log.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "save/SaveConnection.hpp"

void LifeButton::OnEnable() {
    const Image* face = GetComponent<Image>();
    // Only the first look is kept: on a later enable the label may already hold noLivesText, which
    // would then pass for the usable one.
    if (!read_ && Label && face) {
        usableText_ = Label->text;
        usableTextColor_ = Label->color;
        usableColor_ = face->color;
        read_ = true;
    }
    try {
        SaveConnection save;
        Show(save.Get<Lifes>(1).LifecountValue() > 0);
    } catch (const SaveError& e) {
        // Unread, it stays as it was: spending a life reports its own failure.
        Log::Write(e.what());
    }
}

void LifeButton::Show(bool usable) {
    Button* button = GetComponent<Button>();
    Image* face = GetComponent<Image>();
    if (!button || !face || !read_) return;
    button->interactable = usable;
    face->color = usable ? usableColor_ : noLivesColor;
    Label->text = usable ? usableText_ : noLivesText;
    Label->color = usable ? usableTextColor_ : noLivesTextColor;
}
