#pragma once
// The SQL dataset of a chain: the connection and the SELECT text the provider runs.
#include <string>
#include "db/connection.h"

class SqlDataSet {
 public:
  explicit SqlDataSet(std::string name, Connection* connection = nullptr, std::string commandText = {})
      : name_(std::move(name)), connection_(connection), commandText_(std::move(commandText)) {}
  SqlDataSet(const SqlDataSet&) = delete;
  SqlDataSet& operator=(const SqlDataSet&) = delete;

  const std::string& name() const { return name_; }
  Connection* connection() const { return connection_; }
  void setConnection(Connection* connection);

  const std::string& commandText() const { return commandText_; }
  // Refused with DbError while a cached dataset reading through this one is open: its rows
  // and change log belong to the text they were read with.
  void setCommandText(std::string text);

  // True while an open cached dataset reads through this SQL dataset.
  bool inUse() const { return users_ > 0; }

 private:
  friend class CachedDataSet;
  std::string name_;
  Connection* connection_;
  std::string commandText_;
  int users_ = 0;
};
