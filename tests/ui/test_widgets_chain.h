#pragma once
// What the widget tests share: a fresh embedded database and one chain over it
// (SQL dataset -> provider -> cached dataset -> data source), built by hand.
#include <string>
#include <vector>

#include "db/cached_dataset.h"
#include "db/connection.h"
#include "db/data_source.h"
#include "db/provider.h"
#include "db/sql_dataset.h"
#include "platform/dates.h"
#include "support/fixtures.h"

struct WidgetDatabase {
  TempSuite suite;
  ConnectParams params = suite.createMainDatabase();
  Connection connection;
  WidgetDatabase() { connection.connect(params); }

  void addLocation(const std::string& name) {
    connection.executeDirect("insert into TABLAB (LABORATORIO) values (?)", {Value::MakeText(name)});
  }
  // A loss of code `code` on day/month/year (day 0: no date) with the given motive.
  void addLoss(int code, int day, int month, int year, const std::string& motive = {}) {
    connection.executeDirect(
        "insert into PERDAS (ESTACAO, CODIGO, DATA, COMPONENTE, MOTIVO) values ('01', ?, ?, 'AGUA', ?)",
        {Value::MakeInt(code), day ? Value::MakeTimestamp({DaysFromCivil(year, month, day), 0}) : Value(),
         motive.empty() ? Value() : Value::MakeText(motive)});
  }
};

struct WidgetChain {
  SqlDataSet sql;
  Provider provider;
  CachedDataSet data;
  DataSource source;

  WidgetChain(Connection& connection, const std::string& select)
      : sql("SQLDS_Test", &connection, select), provider("DSP_Test", sql), data("Test"), source("DS_Test", &data) {
    data.setProvider(&provider);
  }
};

inline const char* kLocationsSelect = "select LABORATORIO from TABLAB order by LABORATORIO";
inline const char* kLossesSelect =
    "select ESTACAO, CODIGO, DATA, COMPONENTE, QUANTIDADE, LOTE, MOTIVO from PERDAS order by CODIGO";
