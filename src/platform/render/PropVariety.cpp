/*
 * Works out a prop's look from its type and position: For seeds a Stream with the model's
 * translation, then turns the draws into a reshaped matrix, a tint and a growth factor. Nothing is
 * kept between calls, so drawing order cannot change a look. The order of the draws inside For
 * does matter: inserting one shifts every value after it.
 */
#include "platform/render/PropVariety.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

namespace PropVariety {
namespace {
// A small generator of its own, seeded from the prop's place in the world (to the centimetre).
class Stream {
public:
    explicit Stream(const Vector3& at) {
        // Goes through a signed integer because converting a negative float straight to unsigned
        // is undefined; -1.5 becomes -150, then wraps.
        auto cm = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 100.0f))); };
        state_ = cm(at.x) * 73856093u ^ cm(at.y) * 19349663u ^ cm(at.z) * 83492791u;
        Next();
    }
    // Uniform in [lo, hi).
    float In(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f; }

private:
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Zero would stay zero through the shifts, as for a prop at the origin, so it is replaced.
        return state_ = state_ ? state_ : 0x9e3779b9u;
    }
    uint32_t state_;
};
}  // namespace

bool Varies(PrimitiveType type) {
    return type == PrimitiveType::Stone || type == PrimitiveType::DeadTree || type == PrimitiveType::ForkedTree ||
           type == PrimitiveType::Snag;
}

Look For(PrimitiveType type, const glm::mat4& model, const Color& color) {
    Stream r{Vector3(model[3])};
    const bool tree = type != PrimitiveType::Stone;
    const float turn = r.In(0.0f, 6.2832f);
    const float girth = r.In(0.8f, 1.25f), height = tree ? r.In(0.8f, 1.25f) : r.In(0.75f, 1.3f);
    // Multiplies one side and divides the other, so the footprint's area depends on girth alone.
    const float stretch = r.In(0.85f, 1.18f);
    const float lean = tree ? r.In(-0.1f, 0.1f) : 0.0f;
    const float shade = r.In(0.88f, 1.12f), warmth = r.In(-0.03f, 0.03f);
    // Shaped about the middle of its foot, so it still stands where it stood.
    glm::mat4 m = glm::translate(model, {0, -0.5f, 0});
    // Vertices meet these steps in reverse: scaled, turned, then leaned.
    m = glm::rotate(m, lean, {0, 0, 1});
    m = glm::rotate(m, turn, {0, 1, 0});
    m = glm::scale(m, {girth * stretch, height, girth / stretch});
    m = glm::translate(m, {0, 0.5f, 0});
    const Color c{std::min(1.0f, color.r * (shade + warmth)), std::min(1.0f, color.g * shade),
                  std::min(1.0f, color.b * (shade - warmth)), color.a};
    // Girth 1.2, stretch 1 and height 0.9 give 1.2 * 1.1 = 1.32.
    return {m, c, std::max({girth * stretch, girth / stretch, height}) * 1.1f};
}
}  // namespace PropVariety
