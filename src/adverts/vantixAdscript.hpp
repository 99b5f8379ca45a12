#pragma once
// The advert controller of a scene: starts the advertising service, shows the banner (hidden on
// the rules pages), asks for rewarded videos, logs every advert event and hands the reward of a
// finished video to the screen that asked for it.
#include <string>

#include "platform/core/Behaviour.hpp"

class vantixAdscript : public Behaviour {
public:
    static inline Ref<vantixAdscript> AdInstance;  // the controller callers use: the newest one
    static inline std::string SceneName;           // reward key of the last video asked for

    std::string BannerAlign;        // "TOP" puts the banner at the top edge, anything else at the bottom
    Ref<GameObject> levelController;  // carries the LevelController paid for "LevelController"
    Ref<GameObject> Panel;            // carries the PanelScript paid for "Levels"

    // Only the newest controller stays: an older one still alive loses this component.
    void Awake() override;
    // Starts the service, decides the banner once and listens to both kinds of advert.
    void Start() override;

    // Shows the banner where BannerAlign says, or hides it on a rules page; nothing when no
    // banner is ready.
    void ShowBanner();
    void HideBanner();
    // Remembers who asks and shows a rewarded video if one is ready; otherwise nothing happens.
    void ShowRewardAd(const std::string& Scene);
    // Pays the reward of a finished video to the screen named by SceneName.
    void Reward();

    // The rewarded-video events, logged, with the reward on a finished video.
    void RewardVideoDelegate(int code, const std::string& error);
    // The banner events, logged.
    static void BannerdDelegate(int code, const std::string& error);

    QM_COMPONENT(vantixAdscript, fields(BannerAlign, levelController, Panel),
                 ops(ShowBanner, HideBanner, ShowRewardAd, Reward), statics(SceneName))
};
