#pragma once
// How the controls' rectangles meet: with half a pixel of slack for rounding, so a control flush
// with an edge or a neighbour still fits.
#include "platform/input/Rect.hpp"

struct ControlRects {
    static constexpr float kSlack = 0.5f;

    // Any area in common.
    static bool Overlap(const Rect& a, const Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    }
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.xMin() >= outer.xMin() - kSlack && inner.xMax() <= outer.xMax() + kSlack &&
               inner.yMin() >= outer.yMin() - kSlack && inner.yMax() <= outer.yMax() + kSlack;
    }
    // More in common than the slack.
    static bool Clash(const Rect& a, const Rect& b) {
        const Rect shrunk{a.x + kSlack, a.y + kSlack, a.width - 2 * kSlack, a.height - 2 * kSlack};
        return Overlap(shrunk, b);
    }
};
