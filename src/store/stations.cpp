#include "store/stations.h"

#include "db/sql_quote.h"
#include "store/schema.h"

Stations::Stations(SqlConnection& connection)
    : TableStore({"SQLDS_Estacoes", "DSP_Estacoes", "Estacoes", ""}, connection,
                 "select " + ColumnList(EstacoesColumns()) + " from ESTACOES order by ESTACAO", UpdateMode::KeyOnly,
                 {"ESTACAO"}, "ESTACOES") {}

void Stations::ReadOfUser(const std::string& upperUserName) {
  // The name goes through SqlQuote, so an apostrophe in it cannot break the statement.
  chain_.read("Select " + StationColumnList() + " from ESTACOES where UPPER(USUARIO) = " + SqlQuote(upperUserName));
}
