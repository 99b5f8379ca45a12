#pragma once
// A flat coloured shape: a rectangle, a rounded card, a circle or ring, one of the game's icons,
// a dead tree or a clump of reeds for the menus' backdrop, or a soft glow. Rectangles, cards and
// circles may carry an outline (the shape grown behind it, so meant for opaque ones) and a soft
// drop shadow, so they keep their edge over any background.
#include "platform/ui/EnumField.hpp"
#include "platform/ui/Graphic.hpp"

enum class ImageShape {
    Rect, Rounded, Circle, Ring,
    ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
    Lock, Pause, Play, Sword, Shield, Spin, Jump, Heart, Star, Cross, Check,
    Tree, TreeMirrored, Glow, Reeds
};

// The names scene files use for the shapes, in the enum's order.
inline constexpr std::array<std::string_view, 23> kImageShapeNames = {
    "rect", "rounded", "circle", "ring", "arrowLeft", "arrowRight", "arrowUp", "arrowDown",
    "lock", "pause", "play", "sword", "shield", "spin", "jump", "heart", "star", "cross", "check",
    "tree", "treeMirrored", "glow", "reeds"};

template <>
struct FieldCodec<ImageShape> {
    static std::string Read(const nlohmann::json& j, ImageShape& v, RefResolver&, const char* f) {
        return EnumField<ImageShape, kImageShapeNames.size()>::Read(j, v, kImageShapeNames, f);
    }
    static nlohmann::json Write(ImageShape v) {
        return EnumField<ImageShape, kImageShapeNames.size()>::Write(v, kImageShapeNames);
    }
};

class Image : public Graphic {
public:
    ImageShape shape = ImageShape::Rect;
    float cornerRadius = 24;  // canvas units, for rounded cards
    Color outlineColor{0, 0, 0, 0};  // a rim round the shape, drawn outside it
    float outlineWidth = 0;          // canvas units
    Color shadowColor{0, 0, 0, 0};   // a soft shadow under the shape
    Vector2 shadowOffset{0, -8};     // canvas units, from the shape to its shadow
    float shadowSize = 16;           // canvas units the shadow fades out over

    // Whether the outline and the shadow apply (rectangles, cards and circles).
    bool hasFrame() const {
        return shape == ImageShape::Rect || shape == ImageShape::Rounded || shape == ImageShape::Circle;
    }

    QM_COMPONENT(Image, fields(color, shape, cornerRadius, outlineColor, outlineWidth, shadowColor, shadowOffset,
                               shadowSize, raycastTarget))
};
