// The coroutine library, wherever the toolchain keeps it: <coroutine> with
// g++ and a recent libc++, <experimental/coroutine> with emscripten's older
// libc++. The engine names its pieces through curbside::coro only.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace curbside::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace curbside::coro
#else
#include <experimental/coroutine>
namespace curbside::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace curbside::coro
#endif
