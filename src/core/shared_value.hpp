#pragma once

#include <memory>
#include <utility>

namespace ravix {

// An immutable value held once and shared by every copy, so that records
// naming the same content do not each hold it. Compares by content; a
// default-constructed one holds an empty T.
template <typename T>
class SharedValue {
 public:
  SharedValue() = default;
  SharedValue(T value) : value_(std::make_shared<const T>(std::move(value))) {}

  const T& get() const { return value_ ? *value_ : Empty(); }
  const T& operator*() const { return get(); }
  const T* operator->() const { return &get(); }

  // True when both copies hold the very same value.
  bool SharesWith(const SharedValue& other) const { return value_ == other.value_; }

  friend bool operator==(const SharedValue& a, const SharedValue& b) {
    return a.SharesWith(b) || a.get() == b.get();
  }

 private:
  static const T& Empty() {
    static const T empty;
    return empty;
  }

  std::shared_ptr<const T> value_;
};

}  // namespace ravix
