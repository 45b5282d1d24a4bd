#include "db/sql_connection.h"

#include "platform/text.h"

std::string SqlConnection::param(std::string_view name) const {
  const std::string wanted = UpperAscii(name);
  for (const auto& [key, value] : params_)
    if (UpperAscii(key) == wanted) return value;
  return {};
}

void SqlConnection::setParam(std::string_view name, std::string value) {
  const std::string wanted = UpperAscii(name);
  for (auto& [key, current] : params_)
    if (UpperAscii(key) == wanted) {
      current = std::move(value);
      sync();
      return;
    }
  params_.emplace_back(std::string(name), std::move(value));
  sync();
}

ConnectParams SqlConnection::connectParams() const {
  ConnectParams p;
  p.database = param("Database");
  p.user = param("User_Name");
  p.password = param("Password");
  // "RoleName" is the placeholder the parameter list carries: no role is asked for.
  const std::string role = param("RoleName");
  if (!role.empty() && UpperAscii(role) != "ROLENAME") p.role = role;
  // Both databases are WIN1252; a connection whose list leaves the character set empty
  // still speaks WIN1252, so the bytes it reads and writes are the suite's CP1252.
  p.charset = param("ServerCharSet").empty() ? "WIN1252" : param("ServerCharSet");
  const std::string dialect = param("SQLDialect");
  p.dialect = dialect.empty() ? 3 : std::stoi(dialect);
  p.clientLibrary = libraryName_;
  p.suiteFolder = suiteFolder_;
  p.lockTimeoutSeconds = UpperAscii(param("WaitOnLocks")) == "FALSE" ? 0 : 10;
  return p;
}

void SqlConnection::open() {
  if (!connection_.connected()) connection_.connect(connectParams());
}

void SqlConnection::close() { connection_.disconnect(); }

Connection& SqlConnection::connection() {
  open();
  return connection_;
}
