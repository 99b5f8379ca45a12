#pragma once
// A flat coloured shape: a rectangle, a rounded card, a circle or ring, or one of the game's icons.
#include "platform/ui/EnumField.hpp"
#include "platform/ui/Graphic.hpp"

enum class ImageShape {
    Rect, Rounded, Circle, Ring,
    ArrowLeft, ArrowRight, ArrowUp, ArrowDown,
    Lock, Pause, Play, Sword, Shield, Spin, Jump, Heart, Star, Cross, Check
};

// The names scene files use for the shapes, in the enum's order.
inline constexpr std::array<std::string_view, 19> kImageShapeNames = {
    "rect", "rounded", "circle", "ring", "arrowLeft", "arrowRight", "arrowUp", "arrowDown",
    "lock", "pause", "play", "sword", "shield", "spin", "jump", "heart", "star", "cross", "check"};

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

    QM_COMPONENT(Image, fields(color, shape, cornerRadius, raycastTarget))
};
