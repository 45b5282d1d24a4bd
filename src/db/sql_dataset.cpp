#include "db/sql_dataset.h"

#include "db/db_error.h"

void SqlDataSet::setConnection(Connection* connection) {
  if (users_ > 0) throw DbError("Cannot change the connection of " + name_ + " while its dataset is open");
  connection_ = connection;
}

void SqlDataSet::setCommandText(std::string text, std::vector<Value> params) {
  if (users_ > 0) throw DbError("Cannot change the command text of " + name_ + " while its dataset is open");
  commandText_ = std::move(text);
  params_ = std::move(params);
}

void SqlDataSet::setParams(std::vector<Value> params) {
  if (users_ > 0) throw DbError("Cannot change the parameters of " + name_ + " while its dataset is open");
  params_ = std::move(params);
}
