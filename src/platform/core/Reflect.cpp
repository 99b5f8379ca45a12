/*
 * Holds the table of component types by name and converts between JSON values and colours, layer
 * masks and message texts. Types enter through Add and are looked up by Find. The colour and mask
 * readers return false on a bad value and change their output only on success, so the caller's
 * earlier value survives.
 */
#include "platform/core/Reflect.hpp"

#include <algorithm>
#include <map>

namespace {
// Created on first use, so types can register during static initialisation. The transparent
// std::less<> lets Find search with a string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, const TypeInfo*, std::less<>> t;
    return t;
}
}  // namespace

// Only the address is kept, so the type information must outlive the table; Register passes the
// static inside TypeOf. A second type with the same name replaces the first.
void ComponentRegistry::Add(const TypeInfo& t) { Types()[t.name] = &t; }

const TypeInfo* ComponentRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [n, t] : Types()) out.push_back(n);
    return out;
}

std::string JsonKindName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a bool";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unknown value";
    }
}

std::string ExpectedKind(const char* field, const char* kind, const nlohmann::json& got) {
    return fmt::format("field '{}' expects {}, got {}", field, kind, JsonKindName(got));
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Reads two hex digits into one channel: "80" is 8 * 16 + 0 = 128, stored as 128 / 255,
        // about 0.502.
        auto hex = [&](size_t at, float& dst) {
            unsigned v = 0;
            for (size_t i = at; i < at + 2; ++i) {
                const char c = s[i];
                unsigned d;
                if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
                else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
                else return false;
                v = v * 16 + d;
            }
            dst = static_cast<float>(v) / 255.0f;
            return true;
        };
        // Filled apart from the output, so a bad digit halfway leaves the caller's colour whole.
        // Alpha stays 1 for the seven-character form.
        Color c;
        if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
        if (s.size() == 9 && !hex(7, c.a)) return false;
        out = c;
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Three numbers leave alpha at 1. Values are taken as they are, without clamping to 0..1.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

std::string ColorHex(const Color& c) {
    // Adding 0.5 rounds to nearest: 0.5 gives 128, written as 80.
    auto b = [](float x) { return static_cast<unsigned>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", b(c.r), b(c.g), b(c.b), b(c.a));
}

bool ReadLayerMask(const nlohmann::json& j, LayerMask& out) {
    // A bare number is the whole mask, not a layer: 8 means layer 3, while [8] means layer 8.
    if (j.is_number_unsigned() || j.is_number_integer()) {
        // Goes through a signed 64-bit value so that -1 sets all 32 bits.
        out.value = static_cast<uint32_t>(j.get<int64_t>());
        return true;
    }
    auto one = [](const nlohmann::json& x, uint32_t& bits) {
        int layer = -1;
        if (x.is_string()) layer = LayerFromName(x.get<std::string>());
        else if (x.is_number_integer()) layer = x.get<int>();
        // Also catches unknown names, which come back as -1, and keeps the shift below within 32
        // bits.
        if (layer < 0 || layer > 31) return false;
        bits |= 1u << layer;
        return true;
    };
    // Collects the layers with OR, so duplicates do no harm: ["Ground", "Enemy"] sets bits 8 and
    // 11, giving 2304. An empty list gives an empty mask.
    uint32_t bits = 0;
    if (j.is_string()) {
        if (!one(j, bits)) return false;
    } else if (j.is_array()) {
        for (auto& x : j)
            if (!one(x, bits)) return false;
    } else {
        return false;
    }
    out.value = bits;
    return true;
}

std::string ObjectPath(const GameObject& go) {
    std::string path = go.name;
    // Walks up to the root and puts each parent's name in front, so the result reads root first,
    // like "Root/Arm/Hand".
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}
