#pragma once
// A text label in DejaVu Sans, placed in its rectangle by its alignment.
#include <string>

#include "platform/ui/EnumField.hpp"
#include "platform/ui/Graphic.hpp"

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

inline constexpr std::array<std::string_view, 9> kTextAnchorNames = {
    "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

template <>
struct FieldCodec<TextAnchor> {
    static std::string Read(const nlohmann::json& j, TextAnchor& v, RefResolver&, const char* f) {
        return EnumField<TextAnchor, kTextAnchorNames.size()>::Read(j, v, kTextAnchorNames, f);
    }
    static nlohmann::json Write(TextAnchor v) {
        return EnumField<TextAnchor, kTextAnchorNames.size()>::Write(v, kTextAnchorNames);
    }
};

class Text : public Graphic {
public:
    // Labels let presses through unless a scene says otherwise.
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 36;                          // canvas units (pixels at the 1920x1080 reference)
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;                       // a dark outline keeps white text readable on the world

    QM_COMPONENT(Text, fields(text, fontSize, color, alignment, outline, raycastTarget))
};
