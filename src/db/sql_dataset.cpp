/*
 * Each setter swaps in a new shared Query instead of changing the old one, so a reader on another
 * thread that holds the old one keeps it whole; each throws DbError while users_ is above zero,
 * leaving an open cached dataset on the text it read with.
 */
#include "db/sql_dataset.h"

#include "db/db_error.h"

void SqlDataSet::setConnection(Connection* connection) {
  if (users_ > 0) throw DbError("Cannot change the connection of " + name_ + " while its dataset is open");
  connection_ = connection;
}

void SqlDataSet::setCommandText(std::string text, std::vector<Value> params) {
  if (users_ > 0) throw DbError("Cannot change the command text of " + name_ + " while its dataset is open");
  // The same text again (a search read with other values) keeps what was read from it.
  query_ = text == query_->text ? query_->withParams(std::move(params)) : Query::FromText(std::move(text), std::move(params));
}

void SqlDataSet::setSelect(const Select& select) {
  if (users_ > 0) throw DbError("Cannot change the command text of " + name_ + " while its dataset is open");
  // The order is the Select's own list; the rendered text is not parsed again.
  query_ = Query::FromSelect(select);
}

void SqlDataSet::setParams(std::vector<Value> params) {
  if (users_ > 0) throw DbError("Cannot change the parameters of " + name_ + " while its dataset is open");
  // Text, order, unsorted text and table carry over; only the values change.
  query_ = query_->withParams(std::move(params));
}
