#pragma once
// Private to the driver: the Firebird OO API objects behind Connection, Transaction and
// Statement, and the translation of Firebird's status into DbError.
#include <firebird/Interface.h>

#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "db/connection.h"
#include "db/db_error.h"
#include "db/request_watchdog.h"

using FbStatus = Firebird::ThrowStatusWrapper;

// The entry points of one client library (the system's, or one loaded from a folder).
struct ClientLibrary {
  Firebird::IMaster* master = nullptr;
  void* handle = nullptr;  // dlopen handle, null for the linked library
};
// Loads (once per path) the library named by the connection's client-library setting.
ClientLibrary& LoadClientLibrary(const std::string& clientLibrary, const std::string& suiteFolder);

// Builds a DbError from a Firebird status vector.
DbError MakeDbError(Firebird::IMaster* master, const Firebird::IStatus* status);

// Runs `body` with a throwing status wrapper; Firebird errors come out as DbError.
template <typename Body>
auto WithStatus(Firebird::IMaster* master, Body&& body) {
  FbStatus status(master->getStatus());
  struct Disposer {
    FbStatus& s;
    ~Disposer() { s.dispose(); }
  } disposer{status};
  try {
    return body(status);
  } catch (const Firebird::FbException& e) {
    throw MakeDbError(master, e.getStatus());
  }
}

// Owns one reference to an OO-API object and gives it up when it goes: release() for a
// reference-counted interface, dispose() for a disposable one (builders, status). The
// calls that end an object's life on the server (free, close, detach, rollback, commit)
// release it themselves when they succeed; they go through EndLife, or take() the
// reference first.
template <typename T>
class FbRef {
 public:
  FbRef() = default;
  explicit FbRef(T* object) : object_(object) {}
  ~FbRef() { reset(); }
  FbRef(FbRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  FbRef& operator=(FbRef&& other) noexcept {
    if (this != &other) reset(std::exchange(other.object_, nullptr));
    return *this;
  }
  FbRef(const FbRef&) = delete;
  FbRef& operator=(const FbRef&) = delete;

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Gives the reference up without releasing it: the caller owns it now.
  T* take() { return std::exchange(object_, nullptr); }
  // Releases the object held, if any, and holds `object`.
  void reset(T* object = nullptr) {
    T* old = std::exchange(object_, object);
    if (!old) return;
    if constexpr (std::is_base_of_v<Firebird::IReferenceCounted, T>)
      old->release();
    else
      old->dispose();
  }

 private:
  T* object_ = nullptr;
};

// Runs `end` (free, close, detach, rollback) on the object the reference holds; the
// reference is empty afterwards whatever happens. On success `end` has released the
// object; when it fails our reference is released here and the error goes on.
template <typename T, typename End>
void EndLife(FbRef<T>& ref, End&& end) {
  if (!ref) return;
  T* object = ref.take();
  try {
    end(object);
  } catch (...) {
    object->release();
    throw;
  }
}

struct Connection::Impl {
  ClientLibrary* library = nullptr;
  FbRef<Firebird::IAttachment> attachment;
  // Guards the attachment's coming and going against a break-off from another thread (which
  // reads it under the lock); the connection's own thread reads it freely.
  std::mutex attachmentMutex;
  int dialect = 3;
  int lockTimeout = 10;
  bool remote = false;
  // Declared after the attachment, so its thread is gone before the attachment goes.
  std::unique_ptr<RequestWatchdog> watchdog;
  int watchedDepth = 0;

  Firebird::IMaster* master() const { return library->master; }
};

struct Transaction::Impl {
  Connection* connection = nullptr;
  FbRef<Firebird::ITransaction> transaction;
};
