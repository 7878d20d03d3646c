// How the engine's own code reaches the services of the running engine.
//
// The engine owner (detail::Engine, engine/app/engine.h) holds every service
// in a ServiceHolder, in start-up order; the holder makes it the current
// Service<T> for its lifetime, so a fresh owner means fresh services and
// teardown runs in reverse order of start-up. A service keeps its familiar
// accessor as a one-liner:
//
//   World& World::Get() { return Service<World>::Get(); }
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace curbside::detail {

template <class T>
class Service {
 public:
  // Throws std::logic_error when no engine holds a T.
  static T& Get() {
    if (!current_) {
      throw std::logic_error(std::string("engine service used with no engine running: ") +
                             typeid(T).name());
    }
    return *current_;
  }
  static bool available() { return current_ != nullptr; }

 private:
  template <class>
  friend class ServiceHolder;
  static inline T* current_ = nullptr;
};

template <class T>
class ServiceHolder {
 public:
  template <class... Args>
  explicit ServiceHolder(Args&&... args) : service_(std::forward<Args>(args)...) {
    if (Service<T>::current_) throw std::logic_error("two engines at a time");
    Service<T>::current_ = &service_;
  }
  ~ServiceHolder() { Service<T>::current_ = nullptr; }
  ServiceHolder(const ServiceHolder&) = delete;
  ServiceHolder& operator=(const ServiceHolder&) = delete;

  T& operator*() { return service_; }
  T* operator->() { return &service_; }

 private:
  T service_;
};

}  // namespace curbside::detail
