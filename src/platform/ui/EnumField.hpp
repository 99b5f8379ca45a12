#pragma once
// Reads and writes an enum editor field by name; an unknown name is a load error that lists
// the names it takes.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.hpp"

template <typename E, size_t N>
struct EnumField {
    static std::string Read(const nlohmann::json& j, E& v, const std::array<std::string_view, N>& names,
                            const char* field) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (size_t i = 0; i < N; ++i)
                if (names[i] == s) {
                    v = static_cast<E>(i);
                    return {};
                }
        }
        std::string list;
        for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        return fmt::format("field '{}' expects one of {}, got {}", field, list,
                           j.is_string() ? "'" + j.get<std::string>() + "'" : JsonKindName(j));
    }
    static nlohmann::json Write(E v, const std::array<std::string_view, N>& names) {
        const auto i = static_cast<size_t>(v);
        return i < N ? nlohmann::json(std::string(names[i])) : nlohmann::json(nullptr);
    }
};
