#pragma once
#include <utility>

// The frame calls the rules of its steps directly (app/frame_loop.cpp holds
// their order, app/frame_step_table.h the steps tests replace). The hook
// tables of lower floors are called through this.

// Calls a slot when it is set.
template <class F, class... A> inline void callHook(const F& f, A&&... args) {
    if (f) f(std::forward<A>(args)...);
}
