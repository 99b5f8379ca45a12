/*
 * Reads the looks of characters from JSON and finds the one that dresses a given character. Parse
 * hands each named entry to LookOf, whose small readers throw a Fault at the first wrong field;
 * Parse catches it and turns it into an error naming the look. Shared loads the asset file once
 * for the whole program, and For searches the result by tag and then by name.
 */
#include "platform/render/CharacterLook.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/app/Application.hpp"
#include "platform/app/JsonFile.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"

namespace {
using nlohmann::json;

// Each reader throws a text naming what was wrong; Parse adds which look it was in.
struct Fault {
    std::string what;
};

Color ColourOf(const json& j, const char* field) {
    Color c;
    if (!ReadColor(j, c)) throw Fault{ExpectedKind(field, "a colour (\"#RRGGBB\")", j)};
    return c;
}

Vector3 VectorOf(const json& j, const char* field) {
    Vector3 v;
    // Fills x, y and z through a pointer to x, so the three must lie side by side. An empty text
    // back means success.
    if (std::string e = ReadFloats<3>(j, &v.x, field); !e.empty()) throw Fault{e};
    return v;
}

std::vector<std::string> NamesOf(const json& j, const char* field) {
    if (!j.is_array()) throw Fault{ExpectedKind(field, "a list of names", j)};
    std::vector<std::string> out;
    for (const json& n : j) {
        if (!n.is_string()) throw Fault{ExpectedKind(field, "a list of names", j)};
        out.push_back(n.get<std::string>());
    }
    return out;
}

// Only "on" is required; a field left out keeps the default set in Extra.
CharacterLook::Extra ExtraOf(const json& j) {
    CharacterLook::Extra e;
    if (!j.is_object() || !j.contains("on") || !j["on"].is_string()) throw Fault{"an extra shape needs \"on\": the object it rides"};
    e.on = j["on"].get<std::string>();
    const std::string type = j.value("primitive", "box");
    if (!PrimitiveFromName(type, e.type)) throw Fault{fmt::format("unknown primitive '{}'", type)};
    if (j.contains("position")) e.position = VectorOf(j["position"], "position");
    if (j.contains("rotation")) e.rotation = VectorOf(j["rotation"], "rotation");
    if (j.contains("size")) e.size = VectorOf(j["size"], "size");
    if (j.contains("color")) e.color = ColourOf(j["color"], "color");
    e.crisp = j.value("crisp", false);
    if (j.contains("variants")) {
        if (!j["variants"].is_array()) throw Fault{ExpectedKind("variants", "a list of variant numbers", j["variants"])};
        // A given list replaces the default of all variants: [0, 2] sets bits 0 and 2, giving 5,
        // and an empty list leaves a shape that no variant wears.
        e.variants = 0;
        for (const json& v : j["variants"]) {
            // The upper limit keeps the shift below within the mask's 32 bits.
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 30)
                throw Fault{ExpectedKind("variants", "variant numbers from 0", v)};
            e.variants |= 1u << v.get<int>();
        }
    }
    return e;
}

CharacterLook LookOf(const std::string& name, const json& j) {
    if (!j.is_object()) throw Fault{ExpectedKind(name.c_str(), "an object", j)};
    CharacterLook look;
    look.name = name;
    // Taken from the parsed value, not the file's text, so new spacing or line breaks leave the
    // skin's key alone while a changed value alters it.
    look.source = j.dump();
    if (j.contains("tags")) look.tags = NamesOf(j["tags"], "tags");
    if (j.contains("names")) look.names = NamesOf(j["names"], "names");
    if (j.contains("crisp")) look.crisp = NamesOf(j["crisp"], "crisp");
    if (j.contains("glowing")) look.glowing = NamesOf(j["glowing"], "glowing");
    if (j.contains("recolour"))
        for (const auto& [shape, colour] : j["recolour"].items()) look.recolour[shape] = ColourOf(colour, shape.c_str());
    if (j.contains("lean"))
        for (const auto& [joint, turn] : j["lean"].items()) look.lean[joint] = VectorOf(turn, joint.c_str());
    if (j.contains("extras"))
        for (const json& e : j["extras"]) look.extras.push_back(ExtraOf(e));
    if (j.contains("variants"))
        for (const json& v : j["variants"]) {
            if (!v.is_object()) throw Fault{ExpectedKind("variants", "colour swaps {\"#RRGGBB\": \"#RRGGBB\"}", v)};
            std::map<std::string, Color> swaps;
            for (const auto& [from, to] : v.items()) {
                Color c;
                if (!ReadColor(json(from), c)) throw Fault{ExpectedKind("variants", "a colour to swap", json(from))};
                // The key is written anew by ColorHex, the same way CharacterKind::Parts spells
                // the colour it looks up; the file's own spelling might not match.
                swaps[ColorHex(c)] = ColourOf(to, from.c_str());
            }
            look.variants.push_back(std::move(swaps));
        }
    return look;
}
}  // namespace

bool CharacterLook::IsCrisp(const std::string& shape) const {
    return std::find(crisp.begin(), crisp.end(), shape) != crisp.end();
}

// Gathers the looks in a list of its own and swaps it in only when all have been read, so one
// faulty look rejects the whole text and leaves the earlier looks standing. Success replaces them,
// and pointers that For gave out before are then no longer valid.
bool CharacterLooks::Parse(const std::string& text, std::string& error) {
    json root;
    if (!JsonFile::Parse(text, "characters.json", root, error, JsonFile::kAsset)) return false;
    if (!root.is_object()) {
        error = "characters.json: expected an object of looks by name";
        return false;
    }
    std::vector<CharacterLook> looks;
    for (const auto& [name, body] : root.items()) {
        try {
            looks.push_back(LookOf(name, body));
        } catch (const Fault& f) {
            error = fmt::format("characters.json: look '{}': {}", name, f.what);
            return false;
        }
    }
    looks_ = std::move(looks);
    return true;
}

bool CharacterLook::Glows(const std::string& hex) const {
    // Compared as text, so an entry must be spelled exactly as ColorHex writes the colour.
    return std::find(glowing.begin(), glowing.end(), hex) != glowing.end();
}

const CharacterLooks& CharacterLooks::Shared() {
    // Built on the first call and constant from then on, so pointers from For on this object last
    // as long as the program. After a failed load the list is empty and For returns nullptr for
    // everyone.
    static const CharacterLooks shared = [] {
        CharacterLooks looks;
        const std::string file = Application::assetsPath() + "/looks/characters.json";
        const auto text = Application::ReadAllBytes(file);
        std::string error;
        if (!text) Log::Writef("characters are drawn undressed: no {}", file);
        else if (!looks.Parse(*text, error)) Log::Writef("characters are drawn undressed: {}", error);
        return looks;
    }();
    return shared;
}

// Every look's tags are tried before any look's names, so a tag match wins even over a look listed
// earlier that matches by name. Within each round the first match wins, and as the JSON object
// keeps its keys sorted, that is the look whose name sorts first, not the one written first in the
// file.
const CharacterLook* CharacterLooks::For(const std::string& tag, const std::string& name) const {
    for (const CharacterLook& look : looks_)
        if (std::find(look.tags.begin(), look.tags.end(), tag) != look.tags.end()) return &look;
    for (const CharacterLook& look : looks_)
        if (std::find(look.names.begin(), look.names.end(), name) != look.names.end()) return &look;
    return nullptr;
}
