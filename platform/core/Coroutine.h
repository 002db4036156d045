#pragma once
// The coroutine library under one name, Engine::Coroutines. The libc++ of the browser build
// (emscripten's, version 14) has it only as <experimental/coroutine>, which its clang finds
// the same way as the standard header.

#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coroutines {
using std::coroutine_handle;
using std::suspend_always;
}
#else
#include <experimental/coroutine>
namespace Engine::Coroutines {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}
#endif
