/*
 * Turns the marks of a fight into extra draw items for one frame, and bends and whitens items
 * already in it. Nothing is remembered between frames: each effect is worked out afresh from the
 * present time and the marks, so the same inputs give the same picture. AfterCollect has to run
 * once the opaque and faded lists are filled, since a blow finds its body by searching them.
 * ShakeOffset stands apart and only returns a shift for its caller to apply.
 */
#include "platform/render/FightEffects.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kSparkColor{1.0f, 0.86f, 0.45f, 1};
constexpr Color kBarBack{0.08f, 0.09f, 0.11f, 1};
constexpr Color kBarFill{0.86f, 0.22f, 0.16f, 1};
constexpr Color kBubble{0.72f, 0.84f, 0.36f, 1};
constexpr Color kTrailColor{0.85f, 0.92f, 1.0f, 0.55f};
constexpr Color kGuardColor{0.7f, 0.85f, 1.0f, 0.22f};
constexpr float kBarShown = 18, kBarGone = 26;  // a bar fades out between these distances
constexpr float kBubbleSight = 45;    // bogs farther from the eye show no bubbles

// Alpha is kept from `a`, so a whitened item still suits the list it is in.
Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// A unit box stretched by `size` along the columns of `axes` and placed at `at`.
void AddBox(const glm::mat3& axes, const Vector3& at, const Vector3& size, Color color, int layer,
            FrameContents& frame) {
    glm::mat4 model(1);
    for (int i = 0; i < 3; ++i) model[i] = glm::vec4(axes[i] * size[i], 0);
    model[3] = glm::vec4(at, 1);
    // The last value is half the box's diagonal, the radius of a sphere that encloses it whichever
    // way it is turned.
    DrawItem item{MeshKey::For(PrimitiveType::Box, Vector3(1)), model, color, layer, glm::length(size) * 0.5f};
    (color.a < 1 ? frame.transparent : frame.opaque).push_back(item);
}

// Axes whose third column is `along`.
glm::mat3 AxesAlong(const Vector3& along) {
    const Vector3 z = glm::normalize(along);
    // A helper nearly parallel to z would give a cross product close to zero, so steep directions
    // use the x axis instead.
    const Vector3 helper = std::abs(z.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    const Vector3 x = glm::normalize(glm::cross(helper, z));
    return glm::mat3(x, glm::cross(z, x), z);
}

// The level direction from `from` to `to`, or none when they stand on one spot.
Vector3 Away(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    d.y = 0;
    const float len = glm::length(d);
    return len > 1e-4f ? d / len : Vector3(0);
}

// A seed for one blow, the same in every frame that draws it.
unsigned BlowSeed(const WoundMark& w) {
    // The raw bits of the time are used, not its value, so blows a fraction of a second apart
    // still get different seeds. The shift folds the high bits into the low half that the cast
    // keeps.
    uint64_t bits;
    std::memcpy(&bits, &w.struckAt, sizeof bits);
    return static_cast<unsigned>(bits ^ (bits >> 29)) ^ static_cast<unsigned>(w.feet.x * 977.0f + w.feet.z * 131.0f);
}

float Hash(size_t a, size_t b) {
    uint32_t h = static_cast<uint32_t>(a * 73856093u) ^ static_cast<uint32_t>(b * 19349663u);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}
}  // namespace

void FightEffects::AfterCollect(const FightMarks& marks, double now, const Vector3& eye, const Vector3& right,
                                const Vector3& up, FrameContents& frame) const {
    for (const WoundMark& w : marks.wounds) {
        // Subtracting before narrowing to float keeps short ages exact even when the clock is
        // large. A blow dated after `now` gives a negative age and shows no recoil or sparks.
        const float since = static_cast<float>(now - w.struckAt);
        // Struck goes before Sparks because it moves every opaque item near the body, and would
        // otherwise lean and whiten this blow's own streaks.
        if (since >= 0 && since < kRecoil) Struck(w, since, frame);
        if (since >= 0 && since < kSpark) Sparks(w, since, frame);
        if (w.bar) Bar(w, eye, right, up, frame);
    }
    Trail(marks, now, frame);
    if (marks.guard.up) Guard(marks.guard, now, frame);
    for (size_t i = 0; i < marks.bogs.size(); ++i) Bubbles(marks.bogs[i], i, now, eye, frame);
}

void FightEffects::Trail(const FightMarks& marks, double now, FrameContents& frame) const {
    // Each sheet needs two neighbouring samples, so a swing with fewer than two draws nothing.
    for (size_t i = 1; i < marks.swing.size(); ++i) {
        const BladeSample &a = marks.swing[i - 1], &b = marks.swing[i];
        const float age = static_cast<float>(now - a.at);
        if (age < 0 || age >= kTrail) continue;
        // A thin sheet over the ground the blade swept between two moments.
        const Vector3 along = (a.tip + b.tip - a.base - b.base) * 0.5f;
        // `along` is the mean of the two blade vectors and `across` the mean path of its two ends.
        // A blade 1 long moved 0.2 sideways gives a sheet 1 by 0.2.
        const Vector3 across = (b.base + b.tip - a.base - a.tip) * 0.5f;
        const Vector3 normal = glm::cross(along, across);
        const float length = glm::length(along), width = glm::length(across);
        // A blade that is still, has no length or slides along itself sweeps no area, and
        // normalizing would then divide by almost zero.
        if (length < 1e-3f || width < 1e-3f || glm::length(normal) < 1e-6f) continue;
        const Vector3 z = along / length, y = glm::normalize(normal);
        // The first axis is rebuilt from the other two, as `across` need not be at right angles to
        // the blade.
        const glm::mat3 axes(glm::cross(y, z), y, z);
        Color c = kTrailColor;
        c.a *= 1 - age / kTrail;
        AddBox(axes, (a.base + a.tip + b.base + b.tip) * 0.25f, Vector3(width, 0.01f, length), c, marks.swingLayer,
               frame);
    }
}

void FightEffects::Guard(const GuardMark& guard, double now, FrameContents& frame) const {
    // A slow breath in its size, so it reads as held and not as a hit.
    const float pulse = 1 + 0.05f * static_cast<float>(std::sin(now * 6.0));
    // The height is dropped to keep the shield upright, so `facing` needs a level part that is not
    // zero.
    const Vector3 facing = glm::normalize(Vector3(guard.facing.x, 0, guard.facing.z));
    const Vector3 at = guard.chest + facing * 0.55f;
    glm::mat4 model(1);
    model[0] = glm::vec4(glm::normalize(glm::cross(Vector3(0, 1, 0), facing)) * 1.0f * pulse, 0);
    model[1] = glm::vec4(0, 1.3f * pulse, 0, 0);
    model[2] = glm::vec4(facing * 0.12f, 0);
    model[3] = glm::vec4(at, 1);
    // The radius 0.7 covers the shield at its largest: half of 1.3 times 1.05 is about 0.68.
    frame.transparent.push_back({MeshKey::For(PrimitiveType::Sphere, Vector3(1)), model, kGuardColor, guard.layer, 0.7f});
}

void FightEffects::Struck(const WoundMark& w, float since, FrameContents& frame) const {
    // The push is greatest at the moment of the blow and falls evenly to nothing at kRecoil. When
    // striker and struck share a spot it is zero, leaving only the flash.
    const Vector3 back = Away(w.from, w.feet) * (0.14f * (1 - since / kRecoil));
    const bool flash = since < kFlash;
    // A character drawn as a skin leans and whitens in its own pass.
    frame.struck.push_back({w.feet, w.radius + 0.35f, w.height, back, flash, w.layer});
    for (auto* list : {&frame.opaque, &frame.faded})
        for (DrawItem& item : *list) {
            const Vector3 at{item.model[3]};
            // Items carry no owner here, so a body's parts are picked by layer and by lying within
            // an upright cylinder around its feet.
            if (item.layer != w.layer || at.y < w.feet.y - 0.2f || at.y > w.feet.y + w.height + 0.3f) continue;
            const float dx = at.x - w.feet.x, dz = at.z - w.feet.z;
            // Limbs swing a little outside the body's own radius.
            const float reach = w.radius + 0.35f;
            if (dx * dx + dz * dz > reach * reach) continue;
            // The lean grows with height, so the feet stay planted.
            const float lean = std::clamp((at.y - w.feet.y) / w.height, 0.0f, 1.0f);
            // At the first instant a part at half height moves 0.07, and one at the top the full
            // 0.14.
            item.model[3] += glm::vec4(back * lean, 0);
            if (flash) item.color = Mix(item.color, kWhite, 0.7f);
        }
}

void FightEffects::Sparks(const WoundMark& w, float since, FrameContents& frame) const {
    const Vector3 towards = Away(w.feet, w.from);
    const Vector3 contact = w.feet + Vector3(0, w.height * 0.62f, 0) + towards * 0.35f;
    const float t = since / kSpark;
    // Reseeding alike in every frame gives each streak the same direction and speed throughout, so
    // only `t` moves it.
    std::minstd_rand random(BlowSeed(w));
    std::uniform_real_distribution<float> spread(-1, 1);
    constexpr int kStreaks = 7;
    for (int i = 0; i < kStreaks; ++i) {
        // Flung back towards the striker and out to the sides, a little upwards.
        Vector3 dir = towards * 0.8f + Vector3(spread(random), spread(random) * 0.7f + 0.35f, spread(random));
        dir = glm::normalize(dir);
        // The bracket gives each streak a speed between 0.7 and 1.3. `reach` is its near end, so
        // the middle lies half a length further on.
        const float reach = 0.08f + 1.6f * t * (0.7f + 0.3f * (spread(random) + 1));
        const float length = 0.28f * (1 - t) + 0.04f;
        const Vector3 mid = contact + dir * (reach + length * 0.5f);
        AddBox(AxesAlong(dir), mid, Vector3(0.035f, 0.035f, length), kSparkColor, w.layer, frame);
    }
}

void FightEffects::Bar(const WoundMark& w, const Vector3& eye, const Vector3& right, const Vector3& up,
                       FrameContents& frame) const {
    const Vector3 head = w.feet + Vector3(0, w.height + 0.35f, 0);
    const float distance = glm::length(head - eye);
    // Opaque up to 18 away, half faded at 22 and gone at 26.
    const float alpha = std::clamp((kBarGone - distance) / (kBarGone - kBarShown), 0.0f, 1.0f);
    if (alpha <= 0) return;
    const Vector3 towards = glm::normalize(eye - head);
    const glm::mat3 axes(right, up, -towards);
    constexpr float kWidth = 1.0f, kHeight = 0.13f;
    Color back = kBarBack, fill = kBarFill;
    back.a = fill.a = alpha;
    AddBox(axes, head, Vector3(kWidth + 0.06f, kHeight + 0.05f, 0.02f), back, w.layer, frame);
    const float left = std::clamp(w.health, 0.0f, 1.0f) * kWidth;
    if (left <= 0) return;
    // Shifting by half the missing width keeps the left ends together: at health 0.25 the fill
    // moves 0.375 left and starts at -0.5, like the full bar. The small step towards the eye keeps
    // it in front of the backing.
    const Vector3 at = head - right * ((kWidth - left) * 0.5f) + towards * 0.02f;
    AddBox(axes, at, Vector3(left, kHeight, 0.02f), fill, w.layer, frame);
}

void FightEffects::Bubbles(const BogMark& bog, size_t index, double now, const Vector3& eye,
                           FrameContents& frame) const {
    if (glm::length(bog.centre - eye) > kBubbleSight) return;
    // The count follows the bog's size within limits: half sizes 2 and 1.5 give three bubbles.
    const int count = std::clamp(static_cast<int>(bog.halfX * bog.halfZ), 2, 6);
    for (int i = 0; i < count; ++i) {
        // Each bubble swells over its own period, bursts, and comes up again elsewhere.
        const float period = 1.4f + 1.2f * Hash(index, i * 3 + 1);
        // The hashed offset starts each bubble at a different point of its cycle, so they do not
        // rise together.
        const double cycles = now / period + Hash(index, i * 3 + 2);
        // The whole part numbers the cycle and feeds the hashes below, so the place holds through
        // one cycle and changes with the next.
        const size_t round = static_cast<size_t>(std::floor(cycles));
        const float t = static_cast<float>(cycles - std::floor(cycles));
        // The last 15 percent of a cycle is the gap after the burst, which also hides the jump to
        // the new place.
        if (t > 0.85f) continue;
        const float x = (Hash(index * 31 + round, i) * 2 - 1) * bog.halfX * 0.8f;
        const float z = (Hash(index * 17 + round, i + 7) * 2 - 1) * bog.halfZ * 0.8f;
        // Grows from 0.05 to 0.22, reached just as `t` gets to 0.85.
        const float r = 0.05f + 0.17f * t / 0.85f;
        const Vector3 at = bog.centre + Vector3(x, 0.05f + r * 0.35f, z);
        glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), at), Vector3(r * 2, r * 1.3f, r * 2));
        frame.opaque.push_back({MeshKey::For(PrimitiveType::Sphere, Vector3(1)), model, kBubble, bog.layer, r});
    }
}

Vector2 FightEffects::ShakeOffset(const FightMarks& marks, double now) {
    const float since = static_cast<float>(now - marks.shakeAt);
    if (since < 0 || since >= kShake) return Vector2(0);
    const float fall = 1 - since / kShake;
    // Squaring makes the shake die away quickly: halfway through, a quarter of its strength is
    // left.
    const float amount = 0.07f * marks.shakeStrength * fall * fall;
    // Unequal rates on the two axes keep the shift from running back and forth along one line.
    return Vector2(std::sin(since * 71.0f), std::cos(since * 53.0f)) * amount;
}
