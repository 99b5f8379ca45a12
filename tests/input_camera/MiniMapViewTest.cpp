// The map's view, drawn offscreen and read back: a corner camera looking straight down without
// perspective or fog, drawing only the mark layer, over a main view that never draws marks.
#include "platform/core/Layers.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "render/GlHarness.hpp"

namespace {
MeshRenderer& Shape(Scene& scene, PrimitiveType type, const Vector3& at, const Vector3& size, const Color& color,
                    int layer) {
    GameObject& go = scene.CreateObject("Shape");
    go.layer = layer;
    go.transform().SetPosition(at);
    MeshRenderer& mr = go.AddComponent<MeshRenderer>();
    mr.primitive = type;
    mr.size = size;
    mr.color = color;
    return mr;
}
bool IsColour(std::array<int, 3> p, std::array<int, 3> want) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - want[i]) > 6) return false;
    return true;
}
}  // namespace

TEST(MiniMapView, SeesOnlyMarksStraightDownWithoutPerspectiveOrFogOverAMainViewWithoutMarks) {
    GlHarness h;  // 320 x 240
    SKIP_WITHOUT_GL(h);
    const int marks = LayerFromName("Minimap");
    // Fog swallows everything further than 2 from a camera that lets it in.
    GameObject& air = h.scene->CreateObject("Atmosphere");
    RenderSettings& fog = air.AddComponent<RenderSettings>();
    fog.fogColor = {0, 1, 0, 1};
    fog.fogStart = 1;
    fog.fogEnd = 2;

    Camera& main = h.AddCamera({0, 3, -10});
    main.backgroundColor = {0, 0, 1, 1};
    main.cullingMask = {~LayerMask::Of(marks).value};
    Camera& map = h.AddCamera({0, 62, 0}, {90, 0, 0});
    map.gameObject().tag = "Untagged";
    map.depth = 5;
    map.rect = {0.5f, 0.5f, 0.5f, 0.5f};  // the top right quarter: 160 x 120 pixels
    map.orthographic = true;
    map.orthographicSize = 46;  // 120 pixels for 92 units
    map.fog = false;
    map.backgroundColor = {0, 0, 0, 1};
    map.cullingMask = LayerMask::Of(marks);

    // A mark 30 to the east, 19 below the map's camera and 35 away from it: lit red, not fogged,
    // and where a parallel view puts it (a perspective view would put it outside the map).
    Shape(*h.scene, PrimitiveType::Cylinder, {30, 43, 0}, {8, 0.2f, 8}, {1, 0, 0, 1}, marks);
    // A plain shape under the map, 20 to the north: the map leaves it out.
    Shape(*h.scene, PrimitiveType::Box, {0, 43, 20}, {8, 1, 8}, {1, 1, 1, 1}, 0);
    // In front of the main camera: a plain shape on the right drawn (in fog), a mark on the left not.
    Shape(*h.scene, PrimitiveType::Box, {1.5f, 2, -6}, {1, 1, 1}, {1, 1, 1, 1}, 0);
    Shape(*h.scene, PrimitiveType::Box, {-1.5f, 2, -6}, {1, 1, 1}, {1, 1, 1, 1}, marks);
    h.scene->Begin();
    h.Frames(1);

    const float pixelsPerUnit = 120.0f / 92.0f;
    EXPECT_TRUE(IsRed(h.Pixel(240 + static_cast<int>(30 * pixelsPerUnit), 180))) << "the mark in the map";
    EXPECT_TRUE(IsColour(h.Pixel(240, 180 + static_cast<int>(20 * pixelsPerUnit)), {0, 0, 0})) << "no plain shape in the map";
    EXPECT_TRUE(IsColour(h.Pixel(238, 68), {0, 255, 0})) << "the plain shape in the main view";
    EXPECT_TRUE(IsColour(h.Pixel(82, 68), {0, 0, 255})) << "no mark in the main view";
}
