#include "frontend/LevelController.hpp"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "adverts/vantixAdscript.hpp"
#include "frontend/LevelAudioSfx.hpp"
#include "frontend/StartScript.hpp"
#include "frontend/StorePages.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/RectSpace.hpp"
#include "platform/ui/RectTransform.hpp"
#include "save/DbScript.hpp"
#include "save/LevelUnlock.hpp"
#include "save/SaveConnection.hpp"

void LevelController::Awake() {
    // Before the lock buttons read the save (they come later in the scene): a win whose unlock
    // could not be written is written again, so its level opens on this very visit.
    std::string notice = LevelUnlock::RetryKept();
    if (notice.empty()) notice = std::exchange(DbScript::Notice, {});
    SaveNotice->text = notice;
}

void LevelController::Start() {
    Rated();
    GetLifes();
}

void LevelController::Update() {
    // The slot each page heads for depends only on how far the player has paged, not on the side.
    using Slot = Ref<GameObject> LevelController::*;
    // Rows follow the size of the offset and columns the page. At offset 1 or -1, row 1 sends
    // Object1 to RightGameobject1, Object2 to the centre and Object3 to LeftGameobject1. The index
    // stays within the table because both click methods clamp the offset to -2..2.
    static constexpr Slot kTargets[3][3] = {
        {&LevelController::CenterGameobject, &LevelController::LeftGameobject1, &LevelController::LeftGameobject2},
        {&LevelController::RightGameobject1, &LevelController::CenterGameobject, &LevelController::LeftGameobject1},
        {&LevelController::RightGameobject2, &LevelController::RightGameobject1, &LevelController::CenterGameobject},
    };
    const Slot* targets = kTargets[std::abs(count)];
    const Ref<GameObject>* pages[3] = {&Object1, &Object2, &Object3};
    // Each frame closes 2 x dt of the remaining distance: an easing glide that freezes at time scale 0.
    const float fraction = std::min(2.0f * Time::deltaTime(), 1.0f);
    // The cap at 1 makes a frame longer than half a second land on the slot instead of passing it.
    for (int i = 0; i < 3; ++i) Glide(**pages[i], *(this->*targets[i]), fraction);
    // A press at either end still clicks but leads nowhere, so that arrow looks disabled.
    if (LeftArrow) LeftArrow->dimmed = count == -2;
    if (RightArrow) RightArrow->dimmed = count == 2;
}

void LevelController::Glide(GameObject& page, const GameObject& slot, float fraction) {
    RectTransform* rt = page.GetComponent<RectTransform>();
    if (!rt) {
        const Vector3 from = page.transform().position();
        page.transform().SetPosition(from + (slot.transform().position() - from) * fraction);
        return;
    }
    // A UI page is placed by its anchored position: move its pivot on the screen, then express
    // that move in its parent's units.
    const Vector2 from = RectSpace::Of(page).origin;
    const Vector2 to = RectSpace::Of(slot).origin;
    const Transform* parent = page.transform().parent();
    const Vector2 parentScale = parent ? RectSpace::Of(parent->gameObject()).scale : Vector2{1, 1};
    // A parent scaled to almost nothing would make the division below blow up, so the page stays
    // put for this frame.
    if (std::fabs(parentScale.x) < 1e-6f || std::fabs(parentScale.y) < 1e-6f) return;
    // With a gap of 100 on the screen, a fraction of 0.032 (a 0.016 s frame) and a parent scale of
    // 2, the page moves 1.6 of its parent's units.
    rt->anchoredPosition += (to - from) * fraction / parentScale;
}

void LevelController::Rated() {
    try {
        SaveConnection save;
        if (save.Get<RatingController>(1).Rated == 0 && StartScript::RatePanelEnabled == 1) RatePanel->SetActive(true);
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}

void LevelController::GetLifes() {
    try {
        SaveConnection save;
        LifeText->text = "Lifes :" + std::to_string(save.Get<Lifes>(1).LifecountValue());
    } catch (const std::exception& e) {
        Log::Write(e.what());
    }
}

void LevelController::RightClick() {
    count = std::min(count + 1, 2);
    PlayClick("ClickSoundLeftRight");
}

void LevelController::LeftClick() {
    count = std::max(count - 1, -2);
    PlayClick("ClickSoundLeftRight");
}

void LevelController::ShowRewardAd() {
    StartSequence(LifeBtnSounds());
    if (Application::internetReachability() == NetworkReachability::NotReachable) LoadInternetFaildUI->SetActive(true);
    else if (vantixAdscript* ads = vantixAdscript::AdInstance.get()) ads->ShowRewardAd("LevelController");
}

void LevelController::AddLifes(int lifes) {
    try {
        SaveConnection save;
        // The read and the grant in one transaction: two videos watched at once both count.
        save.Exclusive([&] {
            const int64_t granted = int64_t{save.Get<Lifes>(1).LifecountValue()} + lifes;
            if (granted > INT32_MAX || granted < INT32_MIN)
                throw SaveError("Lifecount would leave the range of a whole number");
            save.SetLifecount(static_cast<int>(granted));
        });
    } catch (const std::exception& e) {
        ErrorText->text = e.what();
        ErrorPanel->SetActive(true);
        return;
    }
    GetLifes();
    CongratsUI->SetActive(true);
}

void LevelController::InfaildOK() { LoadInternetFaildUI->SetActive(false); }
void LevelController::CongratsOK() { CongratsUI->SetActive(false); }
void LevelController::ErrorPanelOK() { ErrorPanel->SetActive(false); }
void LevelController::VideoLoadingFaildUIOK() { VideoLoadingUIFaild->SetActive(false); }

void LevelController::RateNow() {
    try {
        SaveConnection save;
        save.SetRated();
    } catch (const std::exception&) {
        // The store page still opens; the request simply shows again next time.
    }
    StorePages::Open("thisGame");
    RatePanel->SetActive(false);
}

void LevelController::RateLater() {
    StartScript::RatePanelEnabled = 0;
    RatePanel->SetActive(false);
}

void LevelController::GotoTovi() { StorePages::Open("toviGame"); }

Sequence LevelController::LifeBtnSounds() {
    PlayClick("ClickSoundLevelBtn");
    co_await Wait{0.2f};
}

void LevelController::PlayClick(const char* clip) { Sfx->GetComponent<LevelAudioSfx>()->PlaySound(clip); }
