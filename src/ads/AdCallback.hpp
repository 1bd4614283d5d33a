// Binds an advert callback to the component that asked for it: it runs only
// while that component lives, and a missing reference inside it stops just
// that handler, with the engine's usual log line.
#pragma once

#include <utility>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace tt {

// `fn(component, args...)` becomes a callable taking `args...`.
template <class C, class Fn>
auto adCallback(C& component, const char* what, Fn fn) {
    return [self = Ref<C>(component), what, fn = std::move(fn)](auto&&... args) {
        C* c = self.get();
        if (!c) return;  // the scene that asked is gone
        runGuarded(*c, what, [&] { fn(*c, std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace tt
