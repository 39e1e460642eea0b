// A stream that passes on each accepted value to the observers present at that moment.
#pragma once

#include "Platform/Rx/Observable.hpp"
#include "Platform/Rx/Subject.hpp"

namespace rx {

template <typename T>
class PublishRelay {
public:
    PublishRelay() : subject_(std::make_shared<Subject<T>>()) {}
    PublishRelay(const PublishRelay&) = delete;
    PublishRelay& operator=(const PublishRelay&) = delete;

    void accept(const T& value) { subject_->emit(value); }

    // Observers hold the relay only weakly: once it is gone they hear nothing more.
    Observable<T> asObservable() const {
        std::weak_ptr<Subject<T>> weak = subject_;
        return Observable<T>([weak](typename Observable<T>::Observer observer) {
            if (auto subject = weak.lock()) {
                return subject->add(std::move(observer));
            }
            return Disposable();
        });
    }

    Disposable subscribe(typename Observable<T>::Observer observer) const {
        return subject_->add(std::move(observer));
    }

    size_t observerCount() const { return subject_->observerCount(); }

private:
    std::shared_ptr<Subject<T>> subject_;
};

} // namespace rx
