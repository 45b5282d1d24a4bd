/*
 * Renders a Select into its text and builds the immutable Query values that reads share: from a
 * Select the order is taken as given, while from a raw text it is parsed out once by
 * OrderByColumns, WithoutFinalOrderBy and FromTable.
 */
#include "db/select.h"

namespace {

std::string OrderItem(const OrderColumn& column) {
  // Position wins over name: {position 2, descending} renders "2 DESC", {name "CODE"} renders
  // "CODE".
  std::string item = column.position > 0 ? std::to_string(column.position) : column.name;
  if (column.descending) item += " DESC";
  return item;
}

std::string WithoutOrder(const Select& select) {
  std::string text = "select " + select.columns + " from " + select.table;
  if (!select.where.empty()) text += " where " + select.where;
  return text;
}

}  // namespace

std::string Select::text() const {
  std::string text = WithoutOrder(*this);
  for (std::size_t i = 0; i < orderBy.size(); ++i) text += (i == 0 ? " ORDER BY " : ", ") + OrderItem(orderBy[i]);
  return text;
}

std::shared_ptr<const Query> Query::FromSelect(const Select& select) {
  auto query = std::make_shared<Query>();
  query->text = select.text();
  query->params = select.params;
  query->orderBy = select.orderBy;
  // The items of a Select are plain names or positions, so the text without the order is kept
  // whenever there is an order.
  if (!select.orderBy.empty()) query->unsortedText = WithoutOrder(select);
  query->table = select.table;
  return query;
}

std::shared_ptr<const Query> Query::FromText(std::string text, std::vector<Value> params) {
  auto query = std::make_shared<Query>();
  query->orderBy = OrderByColumns(text);
  if (std::optional<std::string> unsorted = WithoutFinalOrderBy(text)) query->unsortedText = std::move(*unsorted);
  query->table = FromTable(text);
  query->text = std::move(text);
  query->params = std::move(params);
  return query;
}

std::shared_ptr<const Query> Query::withParams(std::vector<Value> params) const {
  // Copies the whole Query, so the order, unsorted text and table read once carry over; the shared
  // original is left as it was.
  auto query = std::make_shared<Query>(*this);
  query->params = std::move(params);
  return query;
}
