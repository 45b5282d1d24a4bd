#pragma once
// Private to the driver: the Firebird OO API objects behind Connection, Transaction and
// Statement, and the translation of Firebird's status into DbError.
#include <firebird/Interface.h>

#include <string>

#include "db/connection.h"
#include "db/db_error.h"

using FbStatus = Firebird::ThrowStatusWrapper;

// The entry points of one client library (the system's, or one loaded from a folder).
struct ClientLibrary {
  Firebird::IMaster* master = nullptr;
  void* handle = nullptr;  // dlopen handle, null for the linked library
};
// Loads (once per path) the library named by the connection's client-library setting.
ClientLibrary& LoadClientLibrary(const std::string& clientLibrary);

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

struct Connection::Impl {
  ClientLibrary* library = nullptr;
  Firebird::IAttachment* attachment = nullptr;
  int dialect = 3;
  int lockTimeout = 10;

  Firebird::IMaster* master() const { return library->master; }
};

struct Transaction::Impl {
  Connection* connection = nullptr;
  Firebird::ITransaction* transaction = nullptr;
};
