/*
 * Builds the house service's banner and video from ordinary scene objects and keeps them in step
 * with the service. Each Sync compares what the service wants with the roots held in banner_ and
 * video_, destroys or builds them to match, and then refreshes the video's countdown and progress
 * bar. The buttons just call the service, and a later Sync shows the result.
 */
#include "platform/ui/HouseAdvertView.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/app/HouseAdvertService.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {
// Above every canvas the game's scenes use; the video above the banner.
constexpr int kBannerOrder = 900;
constexpr int kVideoOrder = 1000;

// Colour channels run from 0 to 1, so each byte is divided by 255: 0x1B is 27 and gives about
// 0.106.
const Color kCard{0x1B / 255.0f, 0x1F / 255.0f, 0x27 / 255.0f, 0.9f};
const Color kGold{0xE0 / 255.0f, 0xB2 / 255.0f, 0x4A / 255.0f, 1};
const Color kLantern{0xFF / 255.0f, 0xC4 / 255.0f, 0x6B / 255.0f, 1};
const Color kDusk{0x2B / 255.0f, 0x34 / 255.0f, 0x40 / 255.0f, 1};
const Color kNight{0x0B / 255.0f, 0x0E / 255.0f, 0x13 / 255.0f, 1};
const Color kWhite{1, 1, 1, 1};

// Filled by position in the calls below, so the order of the members matters. Anchors and pivot
// are fractions, position and size are canvas units. Where the two anchors differ, the child
// stretches with its parent and the size is added to that stretch: the video's bar spans a picture
// 1280 wide with a size of -160, which makes it 1120.
struct Place {
    Vector2 anchorMin, anchorMax, pivot, position, size;
};

GameObject& Child(Scene& scene, GameObject& parent, const char* name, const Place& p) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
    return go;
}

// A graphic catches presses by default, so this turns it off unless asked: decoration must not
// take presses meant for the button beneath it.
Image& Paint(GameObject& go, const Color& color, ImageShape shape, bool catchesPresses = false) {
    auto& image = go.AddComponent<Image>();
    image.color = color;
    image.shape = shape;
    image.raycastTarget = catchesPresses;
    return image;
}

Text& Write(GameObject& go, const std::string& text, int size, const Color& color, TextAnchor alignment) {
    auto& label = go.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    return label;
}

// Created without a parent, so its canvas is the outermost one and does its own scaling.
GameObject& Root(Scene& scene, const char* name, int order) {
    GameObject& go = scene.CreateObject(name);
    go.AddComponent<Canvas>().sortingOrder = order;
    return go;
}

// Where along one side of the screen an alignment bit set puts the banner: 0, 0.5 or 1.
float Along(int align, int centre, int high) {
    // The centre bit wins over the high one, and neither means 0, the left or bottom side. An
    // alignment of top alone thus gives x 0 and y 1, the top left corner.
    if (align & centre) return 0.5f;
    return (align & high) ? 1.0f : 0.0f;
}

std::string Countdown(float seconds) {
    // Rounded up, so 4.2 seconds read as 5 and 0 appears only once no time is left.
    return fmt::format("Reward in {} s", static_cast<int>(std::ceil(seconds)));
}
}  // namespace

void HouseAdvertView::Sync(Scene& scene) {
    const bool bannerWanted = service_.bannerShown();
    // The place is fixed when the banner is built, so a new alignment means building it again;
    // clearing banner_ lets that happen in this same call.
    if (banner_ && (!bannerWanted || bannerAlign_ != service_.bannerAlign())) {
        Destroy(*banner_);
        banner_ = nullptr;
    }
    if (bannerWanted && !banner_) BuildBanner(scene);

    if (video_ && !service_.videoPlaying()) {
        Destroy(*video_);
        video_ = nullptr;
    }
    if (service_.videoPlaying() && !video_) BuildVideo(scene);
    if (video_) {
        // BuildVideo sets countdown_ and progress_ together with video_, which is why testing
        // video_ covers all three.
        countdown_->text = Countdown(service_.videoSecondsLeft());
        const float length = service_.settings().videoSeconds;
        // With 6 of 15 seconds left, 1 - 6 / 15 gives 0.6. A length of 0 would divide by zero and
        // counts as fully watched.
        const float watched = length > 0 ? 1 - service_.videoSecondsLeft() / length : 1;
        // Moving the right anchor sets the bar's width as a share of its parent; the clamp keeps
        // it inside.
        progress_->anchorMax.x = std::clamp(watched, 0.0f, 1.0f);
    }
}

void HouseAdvertView::BuildBanner(Scene& scene) {
    const int align = service_.bannerAlign();
    const float x = Along(align, AdAlignHorizontalCenter, AdAlignRight);
    const float y = Along(align, AdAlignVerticalCenter, AdAlignTop);
    GameObject& root = Root(scene, "AdvertBanner", kBannerOrder);
    // The same point serves as anchors and pivot, which keeps the strip on the canvas: at (1, 1)
    // its own top right corner meets the canvas's, at 0.5 it is centred.
    GameObject& strip = Child(scene, root, "Strip", {{x, y}, {x, y}, {x, y}, {0, 0}, {640, 90}});
    Paint(strip, kCard, ImageShape::Rect, /*catchesPresses=*/true);
    // The listener holds a plain pointer to this view, so the view must outlive any click on the
    // banner.
    strip.AddComponent<Button>().AddListener([this] { service_.ClickBanner(); });
    Paint(Child(scene, strip, "Accent", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {10, 0}}), kGold, ImageShape::Rect);
    Paint(Child(scene, strip, "Lantern", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {56, 0}, {56, 56}}), kLantern,
          ImageShape::Circle);
    // The strip is 640 wide, so the text gets 640 - 210 = 430 units from 100 to 530, and ends
    // before the badge, whose left edge is at 640 - 16 - 80 = 544.
    Write(Child(scene, strip, "Headline", {{0, 0}, {1, 1}, {0, 0.5f}, {100, 0}, {-210, 0}}),
          service_.settings().banner.headline, 28, kWhite, TextAnchor::MiddleLeft);
    GameObject& badge = Child(scene, strip, "Badge", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {80, 50}});
    Paint(badge, kGold, ImageShape::Rounded).cornerRadius = 12;
    Write(Child(scene, badge, "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}), "AD", 28, kNight,
          TextAnchor::MiddleCenter);
    banner_ = root;
    // The alignment actually used is kept, for Sync to compare with the service's next one.
    bannerAlign_ = align;
}

void HouseAdvertView::BuildVideo(Scene& scene) {
    GameObject& root = Root(scene, "AdvertVideo", kVideoOrder);
    // The whole screen catches presses, so nothing of the game under the video can be touched.
    Paint(Child(scene, root, "Screen", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}), kNight, ImageShape::Rect, true);
    GameObject& picture = Child(scene, root, "Picture", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1280, 720}});
    Paint(picture, kDusk, ImageShape::Rounded).cornerRadius = 32;
    Paint(Child(scene, picture, "Glow", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {360, 360}}),
          {kLantern.r, kLantern.g, kLantern.b, 0.25f}, ImageShape::Circle);
    Paint(Child(scene, picture, "Lantern", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 90}, {200, 200}}), kLantern,
          ImageShape::Circle);
    Write(Child(scene, picture, "Headline", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 170}, {-80, 90}}),
          service_.settings().video.headline, 52, kWhite, TextAnchor::MiddleCenter);
    Write(Child(scene, picture, "Badge", {{0, 1}, {0, 1}, {0, 1}, {40, -30}, {400, 50}}), "HOUSE ADVERT", 30, kGold,
          TextAnchor::MiddleLeft);
    GameObject& bar = Child(scene, picture, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 60}, {-160, 16}});
    Paint(bar, kNight, ImageShape::Rect);
    // Starts with no width, both side anchors at 0; Sync widens it.
    GameObject& fill = Child(scene, bar, "Fill", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    Paint(fill, kGold, ImageShape::Rect);
    progress_ = *fill.GetComponent<RectTransform>();
    // The close button takes the 40 + 110 = 150 units at the right edge, so an offset of 190
    // leaves a gap of 40 beside it.
    GameObject& count = Child(scene, root, "Countdown", {{1, 1}, {1, 1}, {1, 1}, {-190, -40}, {460, 90}});
    countdown_ = Write(count, Countdown(service_.videoSecondsLeft()), 36, kWhite, TextAnchor::MiddleRight);
    countdown_->outline = true;
    GameObject& close = Child(scene, root, "Close", {{1, 1}, {1, 1}, {1, 1}, {-40, -30}, {110, 110}});
    // The circle takes the presses for the button; the ring and cross on it let them through.
    Paint(close, kCard, ImageShape::Circle, true);
    // Closing goes through the service, so the button is not destroyed inside its own click: Sync
    // removes the objects once the video no longer plays.
    close.AddComponent<Button>().AddListener([this] { service_.CloseVideo(); });
    Paint(Child(scene, close, "Ring", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}), kGold, ImageShape::Ring);
    Paint(Child(scene, close, "Cross", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56}}), kWhite,
          ImageShape::Cross);
    video_ = root;
}
