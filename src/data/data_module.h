#pragma once
// The data module: both connections, one chain (SQL dataset -> provider -> cached
// dataset -> data source) per table, the two free queries and the after-post handlers.
// All database work of a main window goes through its data module; the members keep the
// names the suite knows its datasets by (Perdas, DS_Perdas, SQLConnection1).
#include <string>

#include "db/cached_dataset.h"
#include "db/data_source.h"
#include "db/provider.h"
#include "db/sql_connection.h"
#include "db/sql_dataset.h"
#include "platform/suite_paths.h"

// The standard text of the loss list, the one a return to an incomplete loss reloads.
std::string StandardLossListSelect();

// What the server said of the changes it refused in the last write-back of `dataSet`, one
// line each, every line starting with a line break.
std::string RefusalReasons(const CachedDataSet& dataSet);

class DataModule {
 public:
  // Builds the connections and every chain with its design-time text; connects nothing
  // (ConnectDataModule does, at start-up). `suite`: the suite folder the connections'
  // local paths lead to.
  explicit DataModule(const SuiteFolder& suite);
  ~DataModule();
  DataModule(const DataModule&) = delete;
  DataModule& operator=(const DataModule&) = delete;

  const SuiteFolder& suite() const { return suite_; }

 private:
  SuiteFolder suite_;

 public:
  SqlConnection SQLConnection1;  // stock database
  SqlConnection SQLConnection2;  // manual database

  SqlDataSet SQLDS_Movest;
  Provider DSP_Movest;
  CachedDataSet Movest;

  SqlDataSet SQLDS_EstLote;
  Provider DSP_Estlote;
  CachedDataSet EstLote;
  DataSource DS_EstLote;

  SqlDataSet SQLDS_Componen;
  Provider DSP_Componen;
  CachedDataSet Componentes;
  DataSource DS_Componentes;

  SqlDataSet SQLDS_CompNome;
  Provider DSP_CompNome;
  CachedDataSet CompNome;
  DataSource DS_CompNome;

  SqlDataSet SQLDS_Sinonimos;
  Provider DSP_Sinonimos;
  CachedDataSet Sinonimos;
  DataSource DS_Sinonimos;

  SqlDataSet SQLDS_Perdas;
  Provider DSP_Perdas;
  CachedDataSet Perdas;
  DataSource DS_Perdas;

  SqlDataSet SQLDS_TabLab;
  Provider DSP_TabLab;
  CachedDataSet TabLab;

  SqlDataSet SQLS_Forneced;
  Provider DSP_Forneced;
  CachedDataSet Forneced;
  DataSource DS_Forneced;

  SqlDataSet SQLDS_Usuarios;
  Provider DSP_Usuarios;
  CachedDataSet Usuarios;
  DataSource DS_Usuarios;

  SqlDataSet SQLDS_Estacoes;
  Provider DSP_Estacoes;
  CachedDataSet Estacoes;

  SqlDataSet SQLDS_Unid;
  Provider DSP_Unid;
  CachedDataSet Unidades;
  DataSource DS_Unidades;

  SqlDataSet SQLDS_Tutorial;
  Provider DSP_Tutorial;
  CachedDataSet Tutorial;
  DataSource DS_Tutorial;

  // Free queries for one-off SELECTs whose text the caller sets: close, setCommandText,
  // open, fieldByName.
  SqlDataSet SQLDS_Query1;
  Provider DSP_Query1;
  CachedDataSet SQLQuery1;
  SqlDataSet SQLDS_QueryTutorial;
  Provider DSP_QueryTutorial;
  CachedDataSet SQLQueryTutorial;

  // Runs a statement on SQLConnection1 without a dataset; the rows it touched.
  int64_t ExecuteDirect(const std::string& sql);
  // One value read on SQLConnection1 (NULL when the SELECT gives no row).
  Value QueryValue(const std::string& sql, const std::vector<Value>& params = {});

  // After-post handlers.
  void MovestAfterPost(CachedDataSet& dataSet);
  void EstLoteAfterPost(CachedDataSet& dataSet);
  void TutorialAfterPost(CachedDataSet& dataSet);

  // Field objects of the loss list.
  Field& PerdasESTACAO() const { return Perdas.fieldByName("ESTACAO"); }
  Field& PerdasCODIGO() const { return Perdas.fieldByName("CODIGO"); }
  Field& PerdasLOJA() const { return Perdas.fieldByName("LOJA"); }
  Field& PerdasDATA() const { return Perdas.fieldByName("DATA"); }
  Field& PerdasLOTE() const { return Perdas.fieldByName("LOTE"); }
  Field& PerdasFORNECEDOR() const { return Perdas.fieldByName("FORNECEDOR"); }
  Field& PerdasCOMPONENTE() const { return Perdas.fieldByName("COMPONENTE"); }
  Field& PerdasQUANTIDADE() const { return Perdas.fieldByName("QUANTIDADE"); }
  Field& PerdasUNIDADE() const { return Perdas.fieldByName("UNIDADE"); }
  Field& PerdasJUSTIFICATIVA() const { return Perdas.fieldByName("JUSTIFICATIVA"); }
  Field& PerdasRESPONSAVEL() const { return Perdas.fieldByName("RESPONSAVEL"); }
  Field& PerdasMOTIVO() const { return Perdas.fieldByName("MOTIVO"); }
  Field& PerdasDCB() const { return Perdas.fieldByName("DCB"); }
  Field& PerdasLABORATORIO() const { return Perdas.fieldByName("LABORATORIO"); }
};
