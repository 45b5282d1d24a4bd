#include "db/provider.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "db/db_error.h"
#include "db/fb_api.h"
#include "db/sql_order.h"
#include "platform/text.h"

const char* const kRecordChangedMessage = "Registro n\xE3o encontrado ou alterado por outro usu\xE1rio";

namespace {

const char* const kTooManyRowsMessage = "Mais de um registro corresponde \xE0 altera\xE7\xE3o; nada foi gravado nele";

// Plain upper-case names stay as they are; anything else goes between double quotes.
std::string Identifier(const std::string& name) {
  bool plain = !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
  for (char c : name)
    plain = plain && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$');
  if (plain) return name;
  std::string quoted = "\"";
  for (char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The connection of the dataset; it comes up with its own parameters when a dataset needs
// it (Connection::use).
Connection& DataSetConnection(const SqlDataSet& dataSet) {
  Connection* connection = dataSet.connection();
  if (!connection) throw DbError(dataSet.name() + " has no connection");
  return *connection;
}

}  // namespace

std::string Provider::tableName() const {
  return tableName_.empty() ? dataSet_->query()->table : tableName_;
}

std::vector<Column> Provider::fetch(const std::function<void(std::vector<Value>&)>& sink) {
  Connection& connection = DataSetConnection(*dataSet_);
  // A read: on a connection lost meanwhile it runs once more on a new one.
  return connection.use(
      [&] {
        Transaction transaction(connection);
        std::vector<Column> columns;
        {
          Statement statement(connection, transaction, dataSet_->commandText());
          columns = statement.columns();
          statement.open(dataSet_->params());
          std::vector<Value> row;
          while (statement.fetch(row)) sink(row);
          statement.close();
        }
        transaction.commit();
        return columns;
      },
      true);
}

// The ORDER BY items of the query as columns of the result, when every one is a column of a
// table that can be ordered without the engine; else an empty list.
std::vector<Provider::SortColumn> Provider::sortableColumns(Connection& connection, Transaction& transaction,
                                                            const Query& query, const std::vector<Column>& columns) {
  std::vector<SortColumn> sort;
  for (const OrderColumn& item : query.orderBy) {
    int index = -1;
    if (item.position > 0) {
      if (item.position <= int(columns.size())) index = item.position - 1;
    } else {
      // The one column of that name, which must be the table's column of the same name
      // (not an alias of another column).
      for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].name == item.name) {
          if (index >= 0) return {};
          index = int(c);
        }
      if (index >= 0 && columns[std::size_t(index)].origin != item.name) return {};
    }
    if (index < 0) return {};
    const Column& column = columns[std::size_t(index)];
    if (column.relation.empty() || column.origin.empty() || column.type == Column::Blob) return {};
    // Only a table column of a byte-order character set with its default collation.
    if (column.type == Column::Text && !connection.ordersTextByByte(transaction, column.relation, column.origin)) return {};
    sort.push_back({index, item.descending});
  }
  return sort;
}

std::vector<Column> Provider::fetchUnsorted(
    const std::function<void(const std::vector<Column>&, const std::vector<SortColumn>&)>& start,
    const SinkFn& sink) {
  Connection& connection = DataSetConnection(*dataSet_);
  // A read: on a connection lost meanwhile it runs once more on a new one (`start` then
  // comes again before the rows of the new run).
  const std::shared_ptr<const Query> query = dataSet_->query();
  return connection.use([&] { return fetchUnsortedOn(connection, *query, start, sink); }, true);
}

std::vector<Column> Provider::fetchUnsortedOn(
    Connection& connection, const Query& query,
    const std::function<void(const std::vector<Column>&, const std::vector<SortColumn>&)>& start,
    const SinkFn& sink) {
  Transaction transaction(connection);
  std::vector<Column> columns;
  {
    std::unique_ptr<Statement> statement;
    std::vector<SortColumn> sort;
    if (!query.unsortedText.empty()) {
      try {
        statement = std::make_unique<Statement>(connection, transaction, query.unsortedText);
        sort = sortableColumns(connection, transaction, query, statement->columns());
      } catch (const DbError& error) {
        if (IsConnectionLost(error)) throw;
        sort.clear();  // the engine's own sort then, and its own error if the text is wrong
      }
      if (sort.empty()) statement.reset();
    }
    if (!statement) statement = std::make_unique<Statement>(connection, transaction, query.text);
    columns = statement->columns();
    start(columns, sort);
    statement->open(query.params);
    std::vector<ValueView> row;
    while (statement->fetch(row)) sink(row);
    statement->close();
  }
  transaction.commit();
  return columns;
}

std::vector<std::string> Provider::keysFor(const std::vector<FieldDef>& fields, Transaction* transaction) const {
  std::vector<std::string> keys;
  for (const std::string& key : keyFields_) keys.push_back(UpperAscii(key));
  if (keys.empty())
    for (const FieldDef& def : fields)
      if (def.key) keys.push_back(UpperAscii(def.name));
  if (keys.empty() && transaction) {
    // Failing both, the table's primary key.
    Statement statement(*dataSet_->connection(), *transaction,
                        "select s.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS c "
                        "join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME "
                        "where c.RDB$RELATION_NAME = ? and c.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                        "order by s.RDB$FIELD_POSITION");
    statement.open({Value::MakeText(tableName())});
    std::vector<Value> row;
    while (statement.fetch(row))
      if (!row.empty() && row[0].kind == Value::Text) keys.push_back(TrimSpaces(row[0].bytes));
    statement.close();
  }
  if (keys.empty()) throw DbError("Unable to find record. No key specified");
  return keys;
}

Provider::Sql Provider::buildSql(const std::vector<FieldDef>& fields, const std::vector<std::string>& keys,
                                 const RowChange& change) const {
  const std::string table = tableName();
  if (table.empty()) throw DbError(name_ + ": no table to write the changes to");
  Sql sql;
  if (change.kind == RowChange::Insert) {
    // The columns that were given a value; the others keep the table's defaults.
    std::string names, marks;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Value& v = (*change.current)[i];
      if (v.isNull()) continue;
      if (!names.empty()) {
        names += ", ";
        marks += ", ";
      }
      names += Identifier(fields[i].name);
      marks += "?";
      sql.params.push_back(v);
    }
    sql.text = names.empty() ? "INSERT INTO " + Identifier(table) + " DEFAULT VALUES"
                             : "INSERT INTO " + Identifier(table) + " (" + names + ") VALUES (" + marks + ")";
    return sql;
  }

  std::string text;
  if (change.kind == RowChange::Update) {
    std::string sets;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const Value& now = (*change.current)[i];
      if (now == (*change.original)[i]) continue;
      if (!sets.empty()) sets += ", ";
      sets += Identifier(fields[i].name) + " = ?";
      sql.params.push_back(now);
    }
    if (sets.empty()) return {};  // nothing changed: nothing to write
    text = "UPDATE " + Identifier(table) + " SET " + sets;
  } else {
    text = "DELETE FROM " + Identifier(table);
  }

  // The row as it was fetched; a null compares with IS NULL.
  std::string where;
  auto compare = [&](const FieldDef& def, const Value& old) {
    if (!where.empty()) where += " AND ";
    if (old.isNull()) {
      where += Identifier(def.name) + " IS NULL";
    } else {
      where += Identifier(def.name) + " = ?";
      sql.params.push_back(old);
    }
  };
  if (mode_ == UpdateMode::KeyOnly) {
    for (const std::string& key : keys) {
      auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldDef& d) { return UpperAscii(d.name) == key; });
      if (it == fields.end()) throw DbError(name_ + ": key field '" + key + "' is not among the fields");
      compare(*it, (*change.original)[std::size_t(it - fields.begin())]);
    }
  } else {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].type != FieldType::Blob) compare(fields[i], (*change.original)[i]);
  }
  if (where.empty()) throw DbError("Unable to find record. No key specified");
  sql.text = text + " WHERE " + where;
  return sql;
}

ApplyResult Provider::apply(const std::vector<FieldDef>& fields, const std::vector<RowChange>& changes, int maxErrors) {
  ApplyResult result;
  result.applied.assign(changes.size(), false);
  result.refused.assign(changes.size(), false);
  if (changes.empty()) return result;
  Connection& connection = DataSetConnection(*dataSet_);
  return connection.use([&] { return applyOn(connection, fields, changes, maxErrors); });
}

ApplyResult Provider::applyOn(Connection& connection, const std::vector<FieldDef>& fields,
                              const std::vector<RowChange>& changes, int maxErrors) {
  Transaction transaction(connection);
  ApplyResult result = applyIn(connection, transaction, fields, changes, maxErrors);
  if (result.abandoned) transaction.rollback();
  else transaction.commit();
  return result;
}

ApplyResult Provider::applyIn(Connection& connection, Transaction& transaction, const std::vector<FieldDef>& fields,
                              const std::vector<RowChange>& changes, int maxErrors) {
  ApplyResult result;
  result.applied.assign(changes.size(), false);
  result.refused.assign(changes.size(), false);
  // Keys are looked up once, when the first update or delete needs them.
  std::vector<std::string> keys;
  bool keysKnown = mode_ != UpdateMode::KeyOnly;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    try {
      if (!keysKnown && changes[i].kind != RowChange::Insert) {
        keys = keysFor(fields, &transaction);
        keysKnown = true;
      }
      const Sql sql = buildSql(fields, keys, changes[i]);
      if (sql.text.empty()) {
        result.applied[i] = true;
        continue;
      }
      // Each row under its own savepoint, so a write that hits several rows is undone alone.
      Statement(connection, transaction, "SAVEPOINT KES_APPLY_ROW").execute();
      Statement statement(connection, transaction, sql.text);
      const int64_t touched = statement.execute(sql.params);
      if (touched == 0) throw DbError(kRecordChangedMessage);
      if (touched > 1 && changes[i].kind != RowChange::Insert) {
        Statement(connection, transaction, "ROLLBACK TO SAVEPOINT KES_APPLY_ROW").execute();
        throw DbError(kTooManyRowsMessage);
      }
      result.applied[i] = true;
    } catch (const DbError& error) {
      if (IsConnectionLost(error)) throw;  // nothing of this transaction reached the server
      ++result.errors;
      result.refused[i] = true;
      // A row another transaction changed while this one waited for it is a row changed
      // meanwhile, like one the WHERE no longer finds.
      result.messages.push_back(error.hasCode(isc_update_conflict) ? kRecordChangedMessage : error.what());
      if (maxErrors >= 0 && result.errors > maxErrors) {
        result.applied.assign(changes.size(), false);
        result.abandoned = true;
        return result;
      }
    }
  }
  return result;
}
