/*
 * Turns a rig's body into a character's drawing data: joints, a palette per variant, and a fine
 * and a coarse skin. BodyNodes::Collect flattens the body into an indexed list first, since Key,
 * Parts and Build all read that list and the bones and leans refer to nodes by their index in it.
 * Parts poses the nodes, fills the kind's bones, palettes and leans, and returns the shapes; Build
 * then melts and thins those shapes into the two skins. Key hashes what the result depends on, so
 * characters with equal keys can share one kind.
 */
#include "platform/render/CharacterKind.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/MeshDetail.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SkinSimplify.hpp"

namespace {
// How far the shapes melt into each other, in metres.
constexpr float kBlend = 0.045f;
// Shapes thinner than this stay crisp: they would vanish between the grid's points.
constexpr float kThinnest = 0.06f;
// Crisp shapes no longer than this are left off the coarse skin (but glowing ones).
constexpr float kSmallestFar = 0.12f;
// How far shoulders and hips swing out while the skin is made, in degrees.
constexpr float kShoulderSpread = 32, kHipSpread = 7;

// Hashes byte by byte, then mixes in 0xFF as an end mark, so that the names "ab", "c" and "a",
// "bc" give different keys though their letters run together the same.
uint64_t Mix(uint64_t h, std::string_view s) {
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return (h ^ 0xFF) * 1099511628211ull;
}

// Hashes the value's bytes as they lie in memory. A type with padding would give an unsteady key,
// and 0.0 and -0.0 count as different.
template <typename T>
uint64_t MixValue(uint64_t h, const T& v) {
    return Mix(h, std::string_view(reinterpret_cast<const char*>(&v), sizeof v));
}

// Stretches first, then turns, then moves: the same order as LocalMatrix in the pass that poses
// the finished skin.
glm::mat4 Trs(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}

// A joint's turn in the skin's pose: shoulders and hips out from the body's middle, every other
// joint straight (the rig's joints stand straight at rest); a shape keeps its own turn.
Quaternion PoseTurn(const Transform& node, bool shape) {
    if (shape) return node.localRotation();
    const std::string& name = node.gameObject().name;
    // A joint exactly on the middle line (x of 0) swings to the negative side.
    const float side = node.localPosition().x > 0 ? 1.0f : -1.0f;
    if (name.starts_with("Shoulder")) return AngleAxis(side * kShoulderSpread, Vec3::forward);
    if (name.starts_with("Hip")) return AngleAxis(side * kHipSpread, Vec3::forward);
    return QuatIdentity;
}

// A placement split into its turn-and-move and the stretch along its own axes.
void SplitScale(const glm::mat4& m, glm::mat4& rigid, Vector3& scale) {
    rigid = m;
    for (int a = 0; a < 3; ++a) {
        scale[a] = glm::length(Vector3(m[a]));
        // An axis squashed to nothing is left as it is, since dividing by its length would fill
        // the matrix with NaN.
        if (scale[a] > 1e-6f) rigid[a] /= scale[a];
    }
}

// Finds the colour by exact comparison or appends it. Once 16 entries are taken, a further new
// colour gets index 15, so it is drawn in the last entry's colour and the index stays within the
// row.
int PaletteEntry(std::vector<Color>& palette, const Color& c) {
    for (size_t i = 0; i < palette.size(); ++i)
        if (palette[i] == c) return static_cast<int>(i);
    if (palette.size() == CharacterKind::kPalette) return CharacterKind::kPalette - 1;
    palette.push_back(c);
    return static_cast<int>(palette.size() - 1);
}
}  // namespace

// Walks the tree with a stack of its own. A node is listed before its children, so a single
// forward loop can build each placement from its parent's, as Parts and CharacterPass::Pose do.
void BodyNodes::Collect(const Transform& body) {
    nodes.clear();
    parents.clear();
    struct Step {
        const Transform* t;
        int parent;
    };
    std::vector<Step> stack{{&body, -1}};
    while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        const int index = static_cast<int>(nodes.size());
        nodes.push_back(s.t);
        parents.push_back(s.parent);
        const auto& children = s.t->children();
        // Pushed in reverse so the first child is popped first: children A, B go on as B, A, and A
        // with all below it is listed before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, index});
    }
}

uint64_t BodyNodes::Key(const CharacterLook* look) const {
    uint64_t h = Mix(1469598103934665603ull, look ? look->source : "");
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Transform& t = *nodes[i];
        h = Mix(h, t.gameObject().name);
        // The parent's index tells apart rigs with the same names in the same order but nested
        // differently.
        h = MixValue(h, parents[i]);
        h = MixValue(h, t.localPosition());
        if (const MeshRenderer* mr = t.gameObject().GetComponent<MeshRenderer>()) {
            h = MixValue(h, t.localRotation());
            h = MixValue(h, t.localScale());
            h = MixValue(h, mr->primitive);
            h = MixValue(h, mr->size);
            h = MixValue(h, mr->color);
            h = MixValue(h, t.gameObject().layer);
        }
    }
    return h;
}

// Appends to the kind's bones and palettes, so it expects a fresh kind. The body must hold at
// least the body node itself, whose layer decides which shapes count.
std::vector<BodyPart> CharacterKind::Parts(const BodyNodes& body, const CharacterLook* look, CharacterKind& kind) {
    const size_t n = body.nodes.size();
    std::vector<glm::mat4> pose(n);
    std::vector<const MeshRenderer*> shapes(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = *body.nodes[i];
        shapes[i] = t.gameObject().GetComponent<MeshRenderer>();
        const glm::mat4 local = Trs(t.localPosition(), PoseTurn(t, shapes[i] != nullptr), t.localScale());
        // The body node gives only its position here. Its own turn and scale stay out of the skin
        // and come in at drawing, through its world matrix.
        pose[i] = body.parents[i] < 0 ? glm::translate(glm::mat4(1), t.localPosition()) : pose[body.parents[i]] * local;
    }
    std::vector<Color> palette;
    std::vector<BodyPart> parts;
    // Shapes share a joint when node, variants and kind agree. A rig's shape and an added one on
    // the same node get a joint each, because the first must vanish when its renderer is switched
    // off and the second must not.
    auto addBone = [&](int node, unsigned variants, bool shape) {
        for (size_t b = 0; b < kind.bones.size(); ++b)
            if (kind.bones[b].node == node && kind.bones[b].variants == variants && kind.bones[b].shape == shape)
                return static_cast<int>(b);
        kind.bones.push_back({node, variants, shape, glm::inverse(pose[static_cast<size_t>(node)])});
        return static_cast<int>(kind.bones.size() - 1);
    };
    auto addPart = [&](PrimitiveType type, const glm::mat4& place, const Vector3& size, const Color& colour, int bone,
                       bool crisp) {
        BodyPart part;
        part.type = type;
        Vector3 stretch;
        // The stretch moves from the matrix into the size, leaving the bind a pure turn and move:
        // a size of 0.1 under a stretch of 2 becomes 0.2.
        SplitScale(place, part.bind, stretch);
        part.size = size * stretch;
        part.bone = bone;
        part.colour = PaletteEntry(palette, colour);
        // The thinnest side decides: a plate of 0.2 by 0.2 by 0.05 stays crisp, as 0.05 is below
        // 0.06. The type test leans on the order of PrimitiveType, so moving its entries changes
        // what melts.
        part.blended = !crisp && std::min({part.size.x, part.size.y, part.size.z}) >= kThinnest &&
                       type <= PrimitiveType::Cone;
        const bool glows = look && look->Glows(ColorHex(colour));
        // Here the longest side decides: a 0.1 knob is dropped from the coarse skin, but an eye of
        // that size that glows is kept.
        part.seenFar = glows || std::max({part.size.x, part.size.y, part.size.z}) > kSmallestFar;
        parts.push_back(part);
    };
    for (size_t i = 0; i < n; ++i) {
        const MeshRenderer* mr = shapes[i];
        // The body's shapes only: a marker on the mini-map's layer is not part of the character.
        if (!mr || mr->gameObject().layer != body.nodes[0]->gameObject().layer) continue;
        const std::string& name = mr->gameObject().name;
        Color colour = mr->color;
        if (look)
            if (auto it = look->recolour.find(name); it != look->recolour.end()) colour = it->second;
        addPart(mr->primitive, pose[i], mr->size, colour, addBone(static_cast<int>(i), ~0u, true),
                look && look->IsCrisp(name));
    }
    if (look)
        for (const CharacterLook::Extra& e : look->extras) {
            int node = -1;
            // The first node of that name in depth-first order wins when several share it.
            for (size_t i = 0; i < n && node < 0; ++i)
                if (body.nodes[i]->gameObject().name == e.on) node = static_cast<int>(i);
            if (node < 0) {
                Log::Writef("look '{}': no object '{}' to put a shape on", look->name, e.on);
                continue;
            }
            // The extra's size is not put into the matrix, so the stretch addPart finds comes from
            // the nodes above it alone.
            const glm::mat4 place = pose[static_cast<size_t>(node)] * Trs(e.position, Euler(e.rotation), Vec3::one);
            // A shape only some variants wear follows a joint of its own, hidden in the others.
            addPart(e.type, place, e.size, e.color, addBone(node, e.variants, false), e.crisp || e.variants != ~0u);
        }
    // The palette of each variant: the base colours with that variant's swaps.
    const int variants = look ? look->variantCount() : 1;
    for (int v = 0; v < variants; ++v) {
        std::vector<glm::vec4> entries;
        for (const Color& c : palette) {
            Color shown = c;
            const std::string hex = ColorHex(c);
            // Swaps are looked up by the base colour's hex, after any recolour, so a swap must
            // name the recoloured shade and not the rig's own.
            if (look && !look->variants.empty())
                if (auto it = look->variants[static_cast<size_t>(v)].find(hex); it != look->variants[static_cast<size_t>(v)].end())
                    shown = it->second;
            // Glow is judged by the base colour, so glowing eyes still glow in a variant that
            // swaps their colour.
            const bool glows = look && look->Glows(hex);
            entries.push_back({shown.r, shown.g, shown.b, glows ? 0.0f : 1.0f});
        }
        kind.palettes.push_back(std::move(entries));
    }
    // One entry per node, the identity where the look adds nothing. The count must match the node
    // list: CharacterPass compares the two to reject a baked file that does not fit the body.
    kind.lean.assign(n, glm::mat4(1));
    if (look) {
        for (size_t i = 0; i < n; ++i)
            if (auto it = look->lean.find(body.nodes[i]->gameObject().name); it != look->lean.end())
                kind.lean[i] = glm::mat4_cast(Euler(it->second));
    }
    return parts;
}

CharacterKind CharacterKind::Build(const BodyNodes& body, const CharacterLook* look) {
    CharacterKind kind;
    std::vector<BodyPart> parts = Parts(body, look, kind);
    // Parts on the joints cut off are handed to the last one kept, so that no part points past the
    // list: with 83 joints, those on 80 to 82 follow joint 79.
    if (kind.bones.size() > kBones) {
        Log::Writef("a character of {} joints is drawn with its first {}", kind.bones.size(), kBones);
        kind.bones.resize(kBones);
        for (BodyPart& p : parts) p.bone = std::min(p.bone, kBones - 1);
    }
    // The coarse skin is thinned from the fine one, so the costly melt runs once. Crisp shapes are
    // added only after both thinnings; added sooner, they would be thinned too and would eat into
    // the triangle budget.
    kind.fine = SkinSimplify::To(BodySkin::Melt(parts, kCell, kBlend), kFineTriangles);
    kind.coarse = SkinSimplify::To(kind.fine, kCoarseTriangles);
    // Small round things (eyes, knobs) need few facets even close up.
    BodySkin::AddCrisp(parts, MeshDetail::kCoarse, false, kind.fine);
    BodySkin::AddCrisp(parts, MeshDetail::kCoarsest, true, kind.coarse);
    return kind;
}
