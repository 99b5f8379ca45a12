/*
 * Converts editor fields to and from JSON through one template, FieldCodec, whose specialisation
 * is chosen by the field's C++ type. Read returns an empty string on success and an error text
 * otherwise, and the list codec passes an item's error outward with its index. References are the
 * exception to reading at once: their target may not be built yet, so Read checks only the JSON
 * and queues the lookup with the RefResolver, where a bad path is reported later. Write has no
 * error result.
 */
#pragma once
// How each kind of editor field is read from a scene file and written to the state dump.
// A module adds a kind by specialising FieldCodec for its type.
#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Layers.hpp"
#include "platform/core/Math.hpp"

// Resolves object paths once the whole scene (or prefab instance) exists.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Queues a step that runs after every object is built; it returns an error text or "".
    virtual void Defer(std::function<std::string()> step) = 0;
    // The object at a path ("Canvas/Joystick"), or nullptr.
    virtual GameObject* FindByPath(const std::string& path) const = 0;
};

std::string JsonKindName(const nlohmann::json& j);
std::string ExpectedKind(const char* field, const char* kind, const nlohmann::json& got);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
bool ReadColor(const nlohmann::json& j, Color& out);
std::string ColorHex(const Color& c);
// A number, a layer name or a list of them.
bool ReadLayerMask(const nlohmann::json& j, LayerMask& out);

// Declared but not defined, so a field of a type without a codec fails to compile instead of being
// skipped at run time.
template <typename T, typename = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static std::string Read(const nlohmann::json& j, bool& v, RefResolver&, const char* f) {
        if (!j.is_boolean()) return ExpectedKind(f, "true or false", j);
        v = j.get<bool>();
        return {};
    }
    static nlohmann::json Write(bool v) { return v; }
};

// Takes the integer types except bool, which C++ also counts as integral and which has its own
// codec. The JSON 3 is accepted but 3.0 is refused, because the parser stores it as a
// floating-point number.
template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string Read(const nlohmann::json& j, T& v, RefResolver&, const char* f) {
        if (!j.is_number_integer() && !j.is_number_unsigned()) return ExpectedKind(f, "a whole number", j);
        v = j.get<T>();
        return {};
    }
    static nlohmann::json Write(T v) { return v; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string Read(const nlohmann::json& j, T& v, RefResolver&, const char* f) {
        // Whole numbers pass too, so a scene file may say 2 for 2.0.
        if (!j.is_number()) return ExpectedKind(f, "a number", j);
        v = j.get<T>();
        return {};
    }
    static nlohmann::json Write(T v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const nlohmann::json& j, std::string& v, RefResolver&, const char* f) {
        if (!j.is_string()) return ExpectedKind(f, "a text", j);
        v = j.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const std::string& v) { return v; }
};

// Fills N consecutive floats from `out`. Callers pass the address of x, so the vector's members
// must lie next to each other in x, y, z order. The array length must be exactly N.
template <int N>
std::string ReadFloats(const nlohmann::json& j, float* out, const char* f) {
    if (!j.is_array() || j.size() != N) return ExpectedKind(f, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", j);
    for (int i = 0; i < N; ++i) {
        // Items before a bad one are already stored: [1, "a", 3] fails but leaves 1 in out[0].
        if (!j[i].is_number()) return ExpectedKind(f, "numbers", j);
        out[i] = j[i].get<float>();
    }
    return {};
}

template <>
struct FieldCodec<Vector2> {
    static std::string Read(const nlohmann::json& j, Vector2& v, RefResolver&, const char* f) {
        return ReadFloats<2>(j, &v.x, f);
    }
    static nlohmann::json Write(const Vector2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
    static std::string Read(const nlohmann::json& j, Vector3& v, RefResolver&, const char* f) {
        return ReadFloats<3>(j, &v.x, f);
    }
    static nlohmann::json Write(const Vector3& v) { return {v.x, v.y, v.z}; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static std::string Read(const nlohmann::json& j, Quaternion& v, RefResolver&, const char* f) {
        // The angles go into a temporary, so a failed read leaves the rotation as it was.
        Vector3 e;
        std::string err = ReadFloats<3>(j, &e.x, f);
        if (err.empty()) v = Euler(e);
        return err;
    }
    // A quaternion does not remember the angles it was made from, so those written may differ from
    // those read while meaning the same rotation.
    static nlohmann::json Write(const Quaternion& q) {
        Vector3 e = EulerAngles(q);
        return {e.x, e.y, e.z};
    }
};

template <>
struct FieldCodec<Color> {
    static std::string Read(const nlohmann::json& j, Color& v, RefResolver&, const char* f) {
        return ReadColor(j, v) ? std::string() : ExpectedKind(f, "a colour (\"#RRGGBB\" or [r, g, b, a])", j);
    }
    static nlohmann::json Write(const Color& c) { return ColorHex(c); }
};

template <>
struct FieldCodec<LayerMask> {
    static std::string Read(const nlohmann::json& j, LayerMask& v, RefResolver&, const char* f) {
        return ReadLayerMask(j, v) ? std::string() : ExpectedKind(f, "a layer mask (number or layer names)", j);
    }
    // Written as a number even if it was read from layer names; ReadLayerMask accepts both forms.
    static nlohmann::json Write(const LayerMask& m) { return m.value; }
};

// References by object path: to the object, its transform or one of its components.
template <typename T>
struct FieldCodec<Ref<T>> {
    // A null clears the reference at once, while a path is only queued. Until the queued step
    // succeeds, the field keeps its earlier value.
    static std::string Read(const nlohmann::json& j, Ref<T>& v, RefResolver& r, const char* f) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (!j.is_string()) return ExpectedKind(f, "an object path", j);
        std::string path = j.get<std::string>();
        // The step stores through this address later, so the field must not move before the
        // resolver has run its steps. The path and field name are copied into the step, while the
        // resolver is held by reference and must outlive it.
        Ref<T>* target = &v;
        std::string field = f;
        r.Defer([target, path, field, &r]() -> std::string {
            GameObject* go = r.FindByPath(path);
            if (!go) return fmt::format("field '{}': no object at path '{}'", field, path);
            if constexpr (std::is_same_v<T, GameObject>) {
                *target = go;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *target = &go->transform();
            } else {
                // Takes the first component of type T on the object; the path itself names only
                // the object.
                T* c = go->GetComponent<T>();
                if (!c) return fmt::format("field '{}': object '{}' has no {}", field, path, T::kTypeName);
                *target = c;
            }
            return {};
        });
        return {};
    }
    static nlohmann::json Write(const Ref<T>& v);
};

// The path of an object from its scene root ("Canvas/Joystick").
std::string ObjectPath(const GameObject& go);

template <typename T>
nlohmann::json FieldCodec<Ref<T>>::Write(const Ref<T>& v) {
    // An empty reference becomes JSON null, which Read turns back into an empty reference.
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return ObjectPath(*v.get());
    else return ObjectPath(v->gameObject());
}

template <typename T>
struct FieldCodec<std::vector<T>> {
    // References inside the list queue the addresses of their elements, so the vector must not be
    // resized between this call and the deferred steps.
    static std::string Read(const nlohmann::json& j, std::vector<T>& v, RefResolver& r, const char* f) {
        if (!j.is_array()) return ExpectedKind(f, "a list", j);
        v.clear();
        v.resize(j.size());  // stable addresses for deferred references
        for (size_t i = 0; i < j.size(); ++i) {
            std::string err = FieldCodec<T>::Read(j[i], v[i], r, f);
            // Nested lists add their index from the inside out: a bad item 1 inside item 0 ends in
            // "(item 1) (item 0)".
            if (!err.empty()) return fmt::format("{} (item {})", err, i);
        }
        return {};
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        // Starts as an explicit array so that an empty vector is written as [] and not as null.
        nlohmann::json out = nlohmann::json::array();
        for (auto& x : v) out.push_back(FieldCodec<T>::Write(x));
        return out;
    }
};
