// A queue that keeps its items in the order of an optional comparator, or in insertion order without one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pellwyn {

template <typename T>
class Queue {
public:
    // Answers whether its first argument belongs before its second.
    using Comparator = std::function<bool(const T&, const T&)>;

    explicit Queue(std::vector<T> items = {}, Comparator comparator = {})
        : comparator_(std::move(comparator)), items_(std::move(items)) {
        sort();
    }

    const std::vector<T>& items() const { return items_; }
    const Comparator& comparator() const { return comparator_; }
    // A comparator re-sorts the items at once; removing it leaves them as they are.
    void setComparator(Comparator comparator) {
        comparator_ = std::move(comparator);
        sort();
    }

    void enqueue(T item) {
        items_.push_back(std::move(item));
        sort();
    }
    void enqueueAll(std::vector<T> items) {
        items_.insert(items_.end(), std::make_move_iterator(items.begin()),
                      std::make_move_iterator(items.end()));
        sort();
    }
    // The head item, removed; nothing when the queue is empty.
    std::optional<T> dequeue() {
        if (items_.empty()) {
            return std::nullopt;
        }
        T head = std::move(items_.front());
        items_.erase(items_.begin());
        return head;
    }
    std::optional<T> peek() const {
        if (items_.empty()) {
            return std::nullopt;
        }
        return items_.front();
    }
    std::size_t count() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }
    // Empties the queue and releases its storage.
    void removeAll() { std::vector<T>().swap(items_); }

private:
    // Stable, so items the comparator does not tell apart keep the order they came in.
    void sort() {
        if (comparator_) {
            std::stable_sort(items_.begin(), items_.end(), comparator_);
        }
    }

    Comparator comparator_;
    std::vector<T> items_;
};

} // namespace pellwyn
