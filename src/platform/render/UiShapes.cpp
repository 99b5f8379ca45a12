#include "platform/render/UiShapes.hpp"

#include <cmath>

namespace {
using K = UiPieceKind;

// Shaft and head overlap from x = -0.05 to 0.15, so no seam shows between them. The centres turn
// about the icon's middle and each piece about its own: at 90 degrees the head's centre goes from
// (0.4, 0) to (0, 0.4) and the head points up.
std::vector<UiPiece> Arrow(float degrees) {
    // Drawn pointing right, then turned.
    std::vector<UiPiece> p = {{K::Box, {-0.35f, 0}, {0.5f, 0.2f}},
                              {K::TriangleRight, {0.4f, 0}, {0.45f, 0.7f}}};
    const float a = glm::radians(degrees);
    for (UiPiece& piece : p) {
        const Vector2 c = piece.centre;
        piece.centre = {c.x * std::cos(a) - c.y * std::sin(a), c.x * std::sin(a) + c.y * std::cos(a)};
        piece.degrees += degrees;
    }
    return p;
}

// A tapering limb from `base`, `length` long and `width` thick there, turned `degrees` from upright.
UiPiece Limb(Vector2 base, float degrees, float length, float width) {
    // Positive angles lean left: 0 gives the direction (0, 1) and 90 gives (-1, 0). A piece is
    // placed by its centre, so that lies half a length along from the base.
    const float a = glm::radians(degrees);
    const Vector2 along{-std::sin(a), std::cos(a)};
    return {K::TriangleUp, base + along * (length * 0.5f), {width * 0.5f, length * 0.5f}, degrees};
}

// A dead tree standing on the bottom edge: a leaning trunk, crooked boughs and bare twigs.
std::vector<UiPiece> Tree() {
    // Twigs start on limbs placed earlier, so moving a bough means moving its twigs. The bough
    // from (-0.02, -0.2) at 52 degrees passes about (-0.45, 0.14), beside the twig based at
    // (-0.45, 0.16).
    return {Limb({0, -1}, 3, 1.9f, 0.2f),
            {K::TriangleUp, {0, -0.95f}, {0.2f, 0.06f}},
            Limb({-0.02f, -0.2f}, 52, 0.75f, 0.09f),
            Limb({-0.45f, 0.16f}, 15, 0.35f, 0.045f),
            Limb({-0.35f, 0.08f}, 85, 0.3f, 0.04f),
            Limb({0.0f, 0.1f}, -48, 0.8f, 0.085f),
            Limb({0.45f, 0.5f}, -12, 0.4f, 0.045f),
            Limb({0.38f, 0.42f}, -80, 0.3f, 0.035f),
            Limb({-0.04f, 0.5f}, 28, 0.45f, 0.05f),
            Limb({-0.22f, 0.82f}, -20, 0.18f, 0.03f),
            Limb({0.02f, 0.7f}, -35, 0.3f, 0.035f)};
}

// The same tree seen from the other side.
std::vector<UiPiece> Mirrored(std::vector<UiPiece> pieces) {
    // Flipping x and the turn is enough because the tree holds only TriangleUp pieces, whose sides
    // match. A TriangleRight would still point right.
    for (UiPiece& piece : pieces) {
        piece.centre.x = -piece.centre.x;
        piece.degrees = -piece.degrees;
    }
    return pieces;
}

// A clump of reed blades leaning apart round a cattail on its stem, standing on the bottom edge.
std::vector<UiPiece> Reeds() {
    // The cattail's corner radius equals its half width, which makes its ends fully round.
    return {Limb({-0.12f, -1}, 9, 1.75f, 0.13f),
            Limb({0.08f, -1}, -11, 1.35f, 0.12f),
            Limb({-0.3f, -1}, 27, 1.05f, 0.11f),
            Limb({0.28f, -1}, -30, 0.95f, 0.1f),
            Limb({0, -1}, -3, 1.98f, 0.045f),
            {K::Box, {0.035f, 0.5f}, {0.075f, 0.24f}, -3, 0.075f}};
}

// A soft disc of light, strongest in the middle and fading out over most of its radius.
std::vector<UiPiece> Glow() { return {{K::Ellipse, {0, 0}, {1, 1}, 0, 0, 0.92f, 0.88f}}; }
}  // namespace

// A shape left out of this list counts as an icon.
bool UiShapes::FillsRect(ImageShape shape) {
    return shape == ImageShape::Rect || shape == ImageShape::Rounded || shape == ImageShape::Circle ||
           shape == ImageShape::Ring || shape == ImageShape::Glow;
}

std::vector<UiPiece> UiShapes::Pieces(ImageShape shape) {
    switch (shape) {
        case ImageShape::Rect: return {{K::Box, {0, 0}, {1, 1}}};
        case ImageShape::Rounded: return {{K::Box, {0, 0}, {1, 1}}};
        case ImageShape::Circle: return {{K::Ellipse, {0, 0}, {1, 1}}};
        case ImageShape::Ring: return {{K::Ring, {0, 0}, {1, 1}}};
        case ImageShape::ArrowRight: return Arrow(0);
        case ImageShape::ArrowUp: return Arrow(90);
        case ImageShape::ArrowLeft: return Arrow(180);
        case ImageShape::ArrowDown: return Arrow(270);
        case ImageShape::Play: return {{K::TriangleRight, {0.1f, 0}, {0.7f, 0.8f}}};
        case ImageShape::Pause: return {{K::Box, {-0.38f, 0}, {0.2f, 0.75f}, 0, 0.06f}, {K::Box, {0.38f, 0}, {0.2f, 0.75f}, 0, 0.06f}};
        // The body covers the ring below y = 0.15, leaving the upper arc as the shackle.
        case ImageShape::Lock:
            return {{K::Ring, {0, 0.3f}, {0.5f, 0.55f}}, {K::Box, {0, -0.35f}, {0.7f, 0.5f}, 0, 0.12f}};
        case ImageShape::Sword:
            // Blade, guard and grip, leaning up to the right.
            return {{K::Box, {0.18f, 0.18f}, {0.75f, 0.1f}, 45, 0.04f},
                    {K::Box, {-0.5f, -0.5f}, {0.4f, 0.09f}, -45, 0.04f},
                    {K::Box, {-0.72f, -0.72f}, {0.24f, 0.08f}, 45, 0.04f}};
        case ImageShape::Shield:
            // A flat-topped board narrowing to a point, its sides running straight on into the V.
            return {{K::Box, {0, 0.35f}, {0.72f, 0.5f}, 0, 0.1f}, {K::TriangleUp, {0, -0.525f}, {0.72f, 0.4f}, 180}};
        case ImageShape::Spin:
            return {{K::Ring, {0, 0}, {0.85f, 0.85f}}, {K::TriangleUp, {0.75f, 0.05f}, {0.3f, 0.3f}, 180}};
        case ImageShape::Jump:
            return {{K::TriangleUp, {0, 0.45f}, {0.75f, 0.45f}}, {K::Box, {0, -0.4f}, {0.22f, 0.45f}}};
        case ImageShape::Heart:
            return {{K::Ellipse, {-0.4f, 0.3f}, {0.45f, 0.45f}},
                    {K::Ellipse, {0.4f, 0.3f}, {0.45f, 0.45f}},
                    {K::TriangleUp, {0, -0.25f}, {0.84f, 0.62f}, 180}};
        case ImageShape::Star: {
            std::vector<UiPiece> p = {{K::Ellipse, {0, 0}, {0.38f, 0.38f}}};
            for (int k = 0; k < 5; ++k) {
                // The first point is straight up. Each triangle's centre sits at 0.55 with half
                // height 0.45, so its tip reaches 1 and its base hides inside the disc. For k = 1
                // the centre is at 162 degrees and the turn is 72, since TriangleUp already points
                // to 90.
                const float a = glm::radians(90.0f + 72.0f * static_cast<float>(k));
                p.push_back({K::TriangleUp, {0.55f * std::cos(a), 0.55f * std::sin(a)}, {0.3f, 0.45f},
                             72.0f * static_cast<float>(k)});
            }
            return p;
        }
        case ImageShape::Cross:
            return {{K::Box, {0, 0}, {0.9f, 0.17f}, 45, 0.08f}, {K::Box, {0, 0}, {0.9f, 0.17f}, -45, 0.08f}};
        case ImageShape::Check:
            return {{K::Box, {-0.42f, -0.15f}, {0.35f, 0.15f}, -45, 0.08f},
                    {K::Box, {0.2f, 0.05f}, {0.7f, 0.15f}, 50, 0.08f}};
        case ImageShape::Tree: return Tree();
        case ImageShape::TreeMirrored: return Mirrored(Tree());
        case ImageShape::Glow: return Glow();
        case ImageShape::Reeds: return Reeds();
    }
    // Reached only by a value outside the cases above, which draws as a plain box.
    return {{K::Box, {0, 0}, {1, 1}}};
}
