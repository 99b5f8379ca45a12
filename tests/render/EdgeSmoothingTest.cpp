// The smoothing pass softens a slanted edge's steps, where a plain copy leaves only the two colours.
#include <gtest/gtest.h>

#include "GlHarness.hpp"
#include "platform/render/MeshRenderer.hpp"

TEST(EdgeSmoothing, ASlantedEdgeGetsInBetweenPixelsOnlyWhenSmoothed) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    h.AddCamera({0, 0, -5}).backgroundColor = {0, 0, 1, 1};
    // A red box turned a little, so its left side crosses the rows at a slant.
    GameObject& box = h.scene->CreateObject("Box");
    box.transform().SetEulerAngles({0, 0, 20});
    MeshRenderer& mr = box.AddComponent<MeshRenderer>();
    mr.primitive = PrimitiveType::Box;
    mr.color = {1, 0, 0, 1};
    h.scene->Begin();
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smoothed" : "unsmoothed");
        h.renderer->SetEdgeSmoothing(smooth);
        h.Frames(1);
        // Each row from the left: the background, perhaps a mixed pixel, then the box.
        int rows = 0, mixedRows = 0;
        for (int y = 100; y < 140; ++y) {
            int x = 0;
            while (x < 160 && h.Pixel(x, y)[2] > 230) ++x;
            if (x == 160) continue;
            ++rows;
            const std::array<int, 3> p = h.Pixel(x, y);
            if (p[2] > 25 && p[0] > 25) ++mixedRows;
        }
        ASSERT_EQ(rows, 40) << "the box's side crosses every row looked at";
        if (smooth) EXPECT_GT(mixedRows, 10);
        else EXPECT_EQ(mixedRows, 0);
    }
}
