#pragma once
/* In the browser GL is WebGL2, reached through emscripten's GLES 3.0 header. */
#include <GLES3/gl3.h>
