#pragma once
// How the house advert service behaves, read from assets/settings/adverts.json: whether each kind
// of advert becomes ready, how long filling takes, how long a video runs, and what it shows.
// Keys a real network needs (account, placements) live here too, never in code.
#include <string>

// What happens to an advert once its fill delay is over.
enum class AdReadiness {
    Ready,        // it is ready and shows
    NeverReady,   // it never becomes ready (the fill fails)
    FailsToShow,  // it reports ready, but every show fails
};

struct HouseAdvertSettings {
    // One kind of advert: the banner or the rewarded video.
    struct Kind {
        AdReadiness readiness = AdReadiness::Ready;
        float fillDelaySeconds = 0;  // real seconds from start-up (or from the last video) to ready
        std::string placement;       // the placement key a network would be asked for
        std::string headline;        // the house advert's line of text
    };

    std::string accountKey;  // a network's account key; the house service needs none
    Kind banner{AdReadiness::Ready, 0, "house-banner", "More games from our studio"};
    Kind video{AdReadiness::Ready, 1, "house-rewarded", "Quillmarsh: the lantern waits for you"};
    float videoSeconds = 15;  // real seconds a rewarded video runs before it pays
    std::string failMessage = "the house advert could not be shown";

    // Reads the settings text (comments allowed). Missing keys keep their defaults; a value of the
    // wrong kind or an unknown readiness fills `error` and gives the defaults. A delay past an hour,
    // a video past ten minutes, a headline past 60 characters or another text past 200 keeps its
    // own default and is named in `error`.
    static HouseAdvertSettings Parse(const std::string& text, std::string& error);
    // Reads assets/settings/adverts.json out of the package.
    static HouseAdvertSettings Load(std::string& error);
};
