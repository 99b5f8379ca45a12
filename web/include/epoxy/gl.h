#pragma once
/* In the browser GL is WebGL2, reached through emscripten's GLES 3.0 header. */
#include <GLES3/gl3.h>

/* WebGL has only the float form of the depth range; desktop code may call the double one. */
static inline void glDepthRange(double nearest, double farthest) {
    glDepthRangef(static_cast<GLfloat>(nearest), static_cast<GLfloat>(farthest));
}
