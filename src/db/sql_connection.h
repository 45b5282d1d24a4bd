#pragma once
// A named database connection of the data module: its parameter list (looked up by name
// without regard to case), its client-library file name and its connected state.
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "db/connection.h"

class SqlConnection {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  // `suiteFolder`: where local paths under c:\kestroda\ lead.
  SqlConnection(std::string name, Params params, std::string suiteFolder)
      : name_(std::move(name)), params_(std::move(params)), suiteFolder_(std::move(suiteFolder)) {
    sync();
  }
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  const std::string& name() const { return name_; }
  const Params& params() const { return params_; }
  // The value of a parameter, empty when there is none.
  std::string param(std::string_view name) const;
  // Replaces the value of the parameter of that name (any case), or adds it.
  void setParam(std::string_view name, std::string value);

  const std::string& libraryName() const { return libraryName_; }
  void setLibraryName(std::string name) {
    libraryName_ = std::move(name);
    sync();
  }

  bool connected() const { return connection_.connected(); }
  // Connects with the current parameters (nothing when already connected); DbError on failure.
  void open();
  void close();
  // Connects first when needed: every dataset of the module reaches the database here.
  Connection& connection();
  // The driver connection, connected or not (the SQL datasets hold it).
  Connection* driver() { return &connection_; }

  // The driver settings the parameter list gives.
  ConnectParams connectParams() const;

 private:
  // Keeps the driver's settings equal to the parameter list, so a dataset that reconnects
  // the driver uses them.
  void sync() { connection_.setParams(connectParams()); }

  std::string name_;
  Params params_;
  std::string libraryName_ = "gds32.dll";
  std::string suiteFolder_;
  Connection connection_;
};
