#pragma once
// The SQL dataset of a chain: the connection, the SELECT text the provider runs and the
// values bound to the text's '?' markers.
#include <memory>
#include <string>
#include <vector>
#include "db/connection.h"
#include "db/select.h"
#include "db/value.h"

class SqlDataSet {
 public:
  explicit SqlDataSet(std::string name, Connection* connection = nullptr, std::string commandText = {})
      : name_(std::move(name)), connection_(connection), query_(Query::FromText(std::move(commandText))) {}
  SqlDataSet(const SqlDataSet&) = delete;
  SqlDataSet& operator=(const SqlDataSet&) = delete;

  const std::string& name() const { return name_; }
  Connection* connection() const { return connection_; }
  void setConnection(Connection* connection);

  const std::string& commandText() const { return query_->text; }
  // A new text comes with the values of its '?' markers (none when not given): values
  // bound for an earlier text never reach it. Refused with DbError while a cached dataset
  // reading through this one is open: its rows and change log belong to the text they were
  // read with.
  void setCommandText(std::string text, std::vector<Value> params = {});
  // A SELECT given as data: its text is rendered here, its order taken as given. Refused
  // like setCommandText.
  void setSelect(const Select& select);
  // The text, its parameters and its order as a read runs them.
  const std::shared_ptr<const Query>& query() const { return query_; }

  // The values of the command text's '?' markers, in order; setParams gives the same text
  // other values (a search read again for another name). Refused like setCommandText while
  // a cached dataset reads through this one.
  const std::vector<Value>& params() const { return query_->params; }
  void setParams(std::vector<Value> params);

  // True while an open cached dataset reads through this SQL dataset.
  bool inUse() const { return users_ > 0; }

 private:
  friend class CachedDataSet;  // puts in place the query of rows read apart
  std::string name_;
  Connection* connection_;
  std::shared_ptr<const Query> query_;
  int users_ = 0;
};
