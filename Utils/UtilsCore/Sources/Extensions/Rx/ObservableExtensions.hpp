// Streams that screens bind to: values delivered on the main queue.
#pragma once

#include "Platform/Core/RunLoop.hpp"
#include "Platform/Rx/Observable.hpp"

namespace pellwyn {

// Delivers each value on the main loop installed when a subscription starts (at once when it comes on the
// main thread and nothing waits, so a subscriber gets a holder's current value before `subscribe` returns);
// without a main loop, values go straight through.
template <typename T>
rx::Observable<T> observeOnMain(rx::Observable<T> source) {
    return rx::Observable<T>([source = std::move(source)](typename rx::Observable<T>::Observer observer) {
        if (auto loop = platform::RunLoop::main()) {
            return source.observeOn(std::move(loop)).subscribe(std::move(observer));
        }
        return source.subscribe(std::move(observer));
    });
}

} // namespace pellwyn
