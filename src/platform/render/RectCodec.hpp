#pragma once
// Scene files write a rectangle as [x, y, width, height].
#include "platform/core/FieldCodec.hpp"
#include "platform/input/Rect.hpp"

template <>
struct FieldCodec<Rect> {
    static std::string Read(const nlohmann::json& j, Rect& v, RefResolver&, const char* f) {
        float xywh[4];
        std::string err = ReadFloats<4>(j, xywh, f);
        if (err.empty()) v = {xywh[0], xywh[1], xywh[2], xywh[3]};
        return err;
    }
    static nlohmann::json Write(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
};
