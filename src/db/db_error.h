#pragma once
// The one error type of the database layer: Firebird's error codes, SQLSTATE and message.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>
#include "platform/error_handler.h"

class DbError : public std::runtime_error, public NamedError {
 public:
  DbError(std::string message, std::vector<intptr_t> codes = {}, std::string sqlState = {}, int sqlCode = 0)
      : std::runtime_error(std::move(message)), codes_(std::move(codes)), sqlState_(std::move(sqlState)), sqlCode_(sqlCode) {}

  std::string className() const override { return "DbError"; }
  // Every isc/gds error code of the status vector, in order (arguments left out).
  const std::vector<intptr_t>& codes() const { return codes_; }
  // The first error code (for example isc_unique_key_violation), 0 when none.
  intptr_t code() const { return codes_.empty() ? 0 : codes_.front(); }
  bool hasCode(intptr_t code) const;
  const std::string& sqlState() const { return sqlState_; }
  int sqlCode() const { return sqlCode_; }

 private:
  std::vector<intptr_t> codes_;
  std::string sqlState_;
  int sqlCode_;
};

// The connection to the database was lost (server stopped, network down, connection
// refused): the codes the engine gives for it.
bool IsConnectionLost(const DbError& error);

// A key the table already holds (a primary key or unique constraint refused the row).
bool IsKeyViolation(const DbError& error);
// Another transaction got to the same rows first (an update conflict, a deadlock, a lock
// conflict or a lock wait that timed out): the work can be done again from its start.
bool IsWriteConflict(const DbError& error);

// Another transaction changed the row this one wrote and committed while this one waited
// for it: read the row again and write anew.
bool IsUpdateConflict(const DbError& error);

// A lost connection, told to the user in Portuguese with the engine's text below; the
// codes stay those of the engine's error. The connection that raised it has been dropped
// and connects anew on its next use.
class ConnectionLost : public DbError {
 public:
  ConnectionLost(const std::string& server, const DbError& cause);
};
