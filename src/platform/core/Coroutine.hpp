#pragma once
// One place that picks the coroutine header: g++ has <coroutine>, the browser's libc++ 13 only the
// experimental one.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace qmco = std;
#else
#include <experimental/coroutine>
namespace qmco = std::experimental;
#endif
