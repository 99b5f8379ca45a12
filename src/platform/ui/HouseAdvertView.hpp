#pragma once
// Puts the house service's banner and video on the screen as UI objects in the active scene, on
// canvases above every game canvas: the banner as a strip at its edge, the video as a full-screen
// card with a countdown and a close button. They are rebuilt in each new scene while they last,
// so a scripted click reaches the close button by its path ("AdvertVideo/Close").
#include "platform/core/Object.hpp"

class GameObject;
class HouseAdvertService;
class Scene;
class Text;
class RectTransform;

class HouseAdvertView {
public:
    explicit HouseAdvertView(HouseAdvertService& service) : service_(service) {}
    // Makes the scene show what the service shows now.
    void Sync(Scene& scene);

private:
    void BuildBanner(Scene& scene);
    void BuildVideo(Scene& scene);

    HouseAdvertService& service_;
    Ref<GameObject> banner_, video_;
    int bannerAlign_ = 0;
    Ref<Text> countdown_;
    Ref<RectTransform> progress_;
};
