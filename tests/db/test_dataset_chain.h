#pragma once
// What the cached-dataset tests share: a chain over a fresh embedded database and a
// recorder of the events a dataset raises.
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "store/data_module.h"
#include "db/cached_dataset.h"
#include "db/connection.h"
#include "db/data_source.h"
#include "db/provider.h"
#include "db/sql_dataset.h"
#include "support/fixtures.h"

// The loss list text, as the data module reads it.
inline const std::string kPerdasSelect = StandardLossListSelect();

inline std::string PerdasOrderedBy(const std::string& order) {
  std::string text = kPerdasSelect;
  return text.substr(0, text.find("ORDER BY")) + "ORDER BY " + order;
}

// SQL dataset -> provider -> cached dataset, as the data module builds them.
struct Chain {
  SqlDataSet sql;
  Provider provider;
  CachedDataSet data;

  Chain(Connection& connection, const std::string& text, UpdateMode mode = UpdateMode::KeyOnly,
        std::vector<std::string> keys = {}, std::vector<FieldDef> stored = {})
      : sql("SQLDS_Test", &connection, text), provider("DSP_Test", sql, mode, std::move(keys)), data("Test", std::move(stored)) {
    data.setProvider(&provider);
  }
};

// A fresh suite with the main database, one connection to it.
struct Database {
  TempSuite suite;
  ConnectParams params = suite.createMainDatabase();
  Connection connection;
  Database() { connection.connect(params); }

  // A loss row: station, code, date (yyyy, mm, dd), component, supplier.
  void addLoss(const std::string& station, int code, int year, int month, int day, const std::string& component,
               const std::string& supplier = "Forn") {
    connection.executeDirect(
        "insert into PERDAS (ESTACAO, CODIGO, DATA, COMPONENTE, FORNECEDOR, LOTE, QUANTIDADE, UNIDADE) values (?, ?, ?, ?, ?, 'L1', 1, 'g')",
        {Value::MakeText(station), Value::MakeInt(code), Value::MakeTimestamp({DaysFromCivil(year, month, day), 0}),
         component.empty() ? Value() : Value::MakeText(component), supplier.empty() ? Value() : Value::MakeText(supplier)});
  }

  // The first column of the first row of a query, as text ("" for null, "<none>" without rows).
  std::string scalar(const std::string& sql, const std::vector<Value>& params = {}) {
    Transaction t(connection);
    Statement s(connection, t, sql);
    s.open(params);
    std::vector<Value> row;
    if (!s.fetch(row)) return "<none>";
    const Value& v = row[0];
    switch (v.kind) {
      case Value::Null: return "";
      case Value::Text: return v.bytes;
      case Value::Scaled: return std::to_string(v.number) + "e" + std::to_string(v.scale);
      default: return std::to_string(v.toDouble());
    }
  }
};

// Records the eight events, in order, with the row they saw ("afterScroll@2").
struct EventLog {
  QStringList events;
  bool withRows = false;

  void attach(CachedDataSet& data) {
    auto record = [this](const char* name) {
      return [this, name](CachedDataSet& d) {
        events << (withRows ? QString("%1@%2").arg(name).arg(d.recNo()) : QString(name));
      };
    };
    data.beforeInsert = record("beforeInsert");
    data.afterInsert = record("afterInsert");
    data.beforePost = record("beforePost");
    data.afterPost = record("afterPost");
    data.afterCancel = record("afterCancel");
    data.afterDelete = record("afterDelete");
    data.beforeScroll = record("beforeScroll");
    data.afterScroll = record("afterScroll");
  }
  QString take() {
    const QString text = events.join(" ");
    events.clear();
    return text;
  }
};
