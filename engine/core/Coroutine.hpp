#pragma once
// The coroutine support library under one name, bf::coro: <coroutine> where the standard library has it,
// else the older <experimental/coroutine> of the same shape (the libc++ the browser build compiles with).
#if __has_include(<coroutine>)
#include <coroutine>
namespace bf::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace bf::coro
#else
#include <experimental/coroutine>
namespace bf::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bf::coro
#endif
