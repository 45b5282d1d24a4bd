/*
 * Builds both connections and, per table, the chain from SQL dataset through provider to cached
 * dataset and data source, then ties each cached dataset to its provider. Every SQL dataset reads
 * through the first connection's driver except the tutorial chain and its free query, which use
 * the second. Three cached datasets write back as soon as a row is posted, and two statement
 * helpers reach the first connection without a dataset.
 */
#include "data/data_module.h"

#include "data/schema.h"
#include "db/db_error.h"
#include "platform/messages.h"

// Every stored loss field, ordered by date and then by component.
std::string StandardLossListSelect() {
  return "select " + ColumnList(PerdasStoredFields()) + " from PERDAS ORDER BY DATA, COMPONENTE";
}

// Messages a and b give \ra\rb, so each reason starts its own line after the sentence it is
// appended to; no refusals give an empty text.
std::string RefusalReasons(const CachedDataSet& dataSet) {
  std::string reasons;
  for (const std::string& message : dataSet.lastApplyErrors()) reasons += "\r" + message;
  return reasons;
}

namespace {

// The two connections differ only in database and server character set, which the manual one
// leaves empty.
SqlConnection::Params ConnectionParams(const std::string& database, const std::string& serverCharSet) {
  return {
      {"DriverName", "Interbase"},
      {"Database", database},
      {"RoleName", "RoleName"},
      {"User_Name", "sysdba"},
      {"Password", "tamberlot"},
      {"ServerCharSet", serverCharSet},
      {"SQLDialect", "3"},
      {"ErrorResourceFile", ""},
      {"LocaleCode", "0000"},
      {"BlobSize", "-1"},
      {"CommitRetain", "False"},
      {"WaitOnLocks", "True"},
      {"Interbase TransIsolation", "ReadCommited"},
      {"Trim Char", "False"},
  };
}

// The rest is appended as given, so it may carry an order by: TABLAB order by LABORATORIO selects
// from TABLAB in location order.
std::string SelectAll(const std::vector<FieldDef>& columns, const char* rest) {
  return "select " + ColumnList(columns) + " from " + rest;
}


}  // namespace

// Members are built in the header's declaration order, not this list's, so the connections must
// stay declared above the datasets that take their drivers. Providers name the key columns a
// write-back finds its row by, losses by workstation and code; TabLab and Unidades name none and
// write with AllColumns.
DataModule::DataModule(const SuiteFolder& suite)
    : suite_(suite),
      SQLConnection1("SQLConnection1", ConnectionParams("127.0.0.1:c:\\kestroda\\dados\\kestroda.bd", "WIN1252"),
                     false, suite.path()),
      SQLConnection2("SQLConnection2", ConnectionParams("C:\\KESTRODA\\TUTORIAL.BD", ""), true, suite.path()),
      SQLDS_Movest("SQLDS_Movest", SQLConnection1.driver(), SelectAll(MovestColumns(), "MOVEST")),
      DSP_Movest("DSP_Movest", SQLDS_Movest, UpdateMode::KeyOnly, {"CODMOVEST"}, "MOVEST"),
      Movest("Movest"),
      SQLDS_EstLote("SQLDS_EstLote", SQLConnection1.driver(), SelectAll(EstLoteColumns(), "ESTLOTE")),
      // A lot's balances are written only over the balances that were read, so two
      // workstations writing down the same lot never overwrite each other's subtraction.
      DSP_Estlote("DSP_Estlote", SQLDS_EstLote, UpdateMode::KeyOnly,
                  {"DESCRICAO", "LOTE", "FORNECEDOR", "LABORATORIO", "SALDOPREVISTO", "SALDOCORRENTE"}, "ESTLOTE"),
      EstLote("EstLote"),
      DS_EstLote("DS_EstLote", &EstLote),
      SQLDS_Componen("SQLDS_Componen", SQLConnection1.driver(), "select First 1 " + ComponentColumnList() + " from COMPONEN order by COMPONENTE"),
      DSP_Componen("DSP_Componen", SQLDS_Componen, UpdateMode::KeyOnly, {"CODIGO"}, "COMPONEN"),
      Componentes("Componentes", ComponentesStoredFields()),
      DS_Componentes("DS_Componentes", &Componentes),
      SQLDS_CompNome("SQLDS_CompNome", SQLConnection1.driver(), "Select " + ColumnList(CompNomeStoredFields()) + " from COMPONEN order by COMPONENTE"),
      DSP_CompNome("DSP_CompNome", SQLDS_CompNome, UpdateMode::KeyOnly, {"CODIGO"}, "COMPONEN"),
      CompNome("CompNome", CompNomeStoredFields()),
      DS_CompNome("DS_CompNome", &CompNome),
      SQLDS_Sinonimos("SQLDS_Sinonimos", SQLConnection1.driver(), SelectAll(SinonimosColumns(), "SINONIMO")),
      DSP_Sinonimos("DSP_Sinonimos", SQLDS_Sinonimos, UpdateMode::KeyOnly, {"APELIDO"}, "SINONIMO"),
      Sinonimos("Sinonimos"),
      DS_Sinonimos("DS_Sinonimos", &Sinonimos),
      SQLDS_Perdas("SQLDS_Perdas", SQLConnection1.driver(), StandardLossListSelect()),
      DSP_Perdas("DSP_Perdas", SQLDS_Perdas, UpdateMode::KeyOnly, {"ESTACAO", "CODIGO"}, "PERDAS"),
      Perdas("Perdas", PerdasStoredFields()),
      DS_Perdas("DS_Perdas", &Perdas),
      SQLDS_TabLab("SQLDS_TabLab", SQLConnection1.driver(), SelectAll(TabLabStoredFields(), "TABLAB order by LABORATORIO")),
      DSP_TabLab("DSP_TabLab", SQLDS_TabLab, UpdateMode::AllColumns, {}, "TABLAB"),
      TabLab("TabLab", TabLabStoredFields()),
      SQLS_Forneced("SQLS_Forneced", SQLConnection1.driver(), SelectAll(FornecedStoredFields(), "FORNECED")),
      DSP_Forneced("DSP_Forneced", SQLS_Forneced, UpdateMode::KeyOnly, {"CODIGO"}, "FORNECED"),
      Forneced("Forneced", FornecedStoredFields()),
      DS_Forneced("DS_Forneced", &Forneced),
      SQLDS_Usuarios("SQLDS_Usuarios", SQLConnection1.driver(), SelectAll(UsuariosStoredFields(), "USUARIOS order by USUARIO")),
      DSP_Usuarios("DSP_Usuarios", SQLDS_Usuarios, UpdateMode::KeyOnly, {"USUARIO"}, "USUARIOS"),
      Usuarios("Usuarios", UsuariosStoredFields()),
      DS_Usuarios("DS_Usuarios", &Usuarios),
      SQLDS_Estacoes("SQLDS_Estacoes", SQLConnection1.driver(), SelectAll(EstacoesColumns(), "ESTACOES order by ESTACAO")),
      DSP_Estacoes("DSP_Estacoes", SQLDS_Estacoes, UpdateMode::KeyOnly, {"ESTACAO"}, "ESTACOES"),
      Estacoes("Estacoes"),
      SQLDS_Unid("SQLDS_Unid", SQLConnection1.driver(), SelectAll(UnidadesStoredFields(), "UNIDADES order by UNIDADE")),
      DSP_Unid("DSP_Unid", SQLDS_Unid, UpdateMode::AllColumns, {}, "UNIDADES"),
      Unidades("Unidades", UnidadesStoredFields()),
      DS_Unidades("DS_Unidades", &Unidades),
      SQLDS_Tutorial("SQLDS_Tutorial", SQLConnection2.driver(), SelectAll(TutorialStoredFields(), "TUTORIAL")),
      DSP_Tutorial("DSP_Tutorial", SQLDS_Tutorial, UpdateMode::KeyOnly, {"ASSUNTO", "PAGINA"}, "TUTORIAL"),
      Tutorial("Tutorial", TutorialStoredFields()),
      DS_Tutorial("DS_Tutorial", &Tutorial),
      SQLDS_Query1("SQLQuery1", SQLConnection1.driver()),
      DSP_Query1("DSP_Query1", SQLDS_Query1),
      SQLQuery1("SQLQuery1"),
      SQLDS_QueryTutorial("SQLQueryTutorial", SQLConnection2.driver()),
      DSP_QueryTutorial("DSP_QueryTutorial", SQLDS_QueryTutorial),
      SQLQueryTutorial("SQLQueryTutorial") {
  // Each cached dataset reads and writes back through its own provider, the free queries included.
  Movest.setProvider(&DSP_Movest);
  EstLote.setProvider(&DSP_Estlote);
  // As built, SQLDS_Componen returns only the first component in name order, while CompNome reads
  // every component in that order.
  Componentes.setProvider(&DSP_Componen);
  // The full component record keeps its 63 fields whatever the SELECT returns.
  Componentes.setFixedFields(true);
  CompNome.setProvider(&DSP_CompNome);
  Sinonimos.setProvider(&DSP_Sinonimos);
  Perdas.setProvider(&DSP_Perdas);
  TabLab.setProvider(&DSP_TabLab);
  Forneced.setProvider(&DSP_Forneced);
  Usuarios.setProvider(&DSP_Usuarios);
  Estacoes.setProvider(&DSP_Estacoes);
  Unidades.setProvider(&DSP_Unid);
  Tutorial.setProvider(&DSP_Tutorial);
  SQLQuery1.setProvider(&DSP_Query1);
  SQLQueryTutorial.setProvider(&DSP_QueryTutorial);

  // The loss list shows and takes its date as dd/mm/yy through an edit mask.
  Field& data = Perdas.fieldByName("DATA");
  data.displayFormat = "dd/mm/yy";
  data.editMask = "!99/99/00;1;_";

  // Only these three post straight to the server; the other lists get no after-post handler here.
  Movest.afterPost = [this](CachedDataSet& d) { MovestAfterPost(d); };
  EstLote.afterPost = [this](CachedDataSet& d) { EstLoteAfterPost(d); };
  Tutorial.afterPost = [this](CachedDataSet& d) { TutorialAfterPost(d); };
}

DataModule::~DataModule() = default;

// ExecuteDirect and QueryValue both reach only the stock database.
int64_t DataModule::ExecuteDirect(const std::string& sql) { return SQLConnection1.connection().executeDirect(sql); }

Value DataModule::QueryValue(const std::string& sql, const std::vector<Value>& params) {
  return SQLConnection1.connection().queryScalar(sql, params);
}

// A count above zero means refused changes; their reasons leave the post as a DbError.
void DataModule::MovestAfterPost(CachedDataSet& dataSet) {
  // A change the server refused is held in edit; the refresh, which would post it again,
  // waits until it is given up or posted anew.
  if (dataSet.applyUpdates(0) > 0)
    throw DbError("O movimento de estoque n\343o p\364de ser gravado no servidor." + RefusalReasons(dataSet));
  // Reached only when nothing was refused, so the list shows what the server now holds.
  dataSet.refresh();
}

void DataModule::EstLoteAfterPost(CachedDataSet& dataSet) {
  // Anything thrown as std::exception here, the refresh included, ends in the fixed message below
  // rather than leaving the post.
  try {
    if (dataSet.applyUpdates(-1) > 0) {
      // Balances are never typed: the refused row goes back as read.
      const std::vector<std::string> refusals = dataSet.lastApplyErrors();
      // The refusals are copied before the row is reverted, and only the first is carried, an
      // empty text when there is none.
      dataSet.revertRecord();
      throw DbError(refusals.empty() ? "" : refusals.front());
    }
    dataSet.refresh();
  } catch (const std::exception&) {
    ShowMessage(
        "N\343o foi poss\355vel salvar a baixa feita na tabela ESTLOTE.\rErro nos comandos: "
        "EstLote.ApplyUpdates(-1); EstLote.refresh;");
  }
}

// Works as the movement handler does: refused pages throw their reasons and skip the refresh.
void DataModule::TutorialAfterPost(CachedDataSet& dataSet) {
  if (dataSet.applyUpdates(0) > 0)
    throw DbError("A p\341gina do manual n\343o p\364de ser gravada no servidor." + RefusalReasons(dataSet));
  dataSet.refresh();
}
