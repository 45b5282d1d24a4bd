/*
 * Builds a data module with two database connections. For each table it reads, the module holds a
 * chain of SQL dataset, provider and cached dataset, and most tables also get a data source. The
 * constructor links every cached set to its provider and gives the loss list's date a display
 * format and edit mask. It also installs after-post handlers that send posted changes of MOVEST,
 * ESTLOTE and TUTORIAL to the database and re-read the set. The global DM points at the module in
 * use and is reset when that module is destroyed.
 */
#include "data/UDM.h"

#include "data/stored_fields.h"
#include "platform/messages.h"

// Process-wide pointer to the module, null at start. The destructor resets it only when it still
// points at the module being destroyed.
TDM* DM = nullptr;

// Loss rows come ordered by date and then by component name.
const char* const kPerdasSelect =
    "select ESTACAO, CODIGO, LOJA, DATA, LOTE, FORNECEDOR, COMPONENTE, QUANTIDADE, UNIDADE, "
    "JUSTIFICATIVA, RESPONSAVEL, MOTIVO, DCB, LABORATORIO from PERDAS ORDER BY DATA, COMPONENTE";

namespace {

// Both connections share every parameter except the database and the server character set, so a
// change here reaches both of them.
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

// Stock movements; the provider built from this query is given CODMOVEST as its only key column.
const char* const kMovestSelect =
    "select CODMOVEST, ESTACAO, NPEDIDO, CODCOMPRA, CODPERDA, CODIGOCQ, NFORMULA, NITEM, CODPROD, "
    "NNOTAFISCAL, FORNECEDOR, LOTE, DATA, DESCRICAO, QUANTIDADE, UNIDADE, USADOESTPREV, USADOESTCOR, "
    "LABORATORIO, CONTROLADA from MOVEST";
// Lot stock rows; the provider's key is description, lot, supplier and laboratory together, and
// all four are among the columns selected here.
const char* const kEstLoteSelect =
    "select DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, CODIGOEAN, "
    "FABRICANTE, VALIDADE, SITUACAO, DENSIDADE, FATORCORRECAO, LABORATORIO, CONTROLADA, PRECOCUSTO, "
    "PRECOVENDA, ESTOQUECUSTO, ESTOQUEVENDA from ESTLOTE";
// With First 1, this set holds at most one row, the component whose name sorts first.
const char* const kComponenSelect =
    "select First 1 CODIGO, COMPONENTE, GRUPO, FAMILIA, UNID, CONTROLADA, CUSTOUNITUS, CUSTOUNITR, "
    "MULTIPLICADOR, DIVISORUNID, PRECOUS, PRECOR, QDEESTOQUE, ESTOQUECRITICO, ESTOQUEMAXIMO, TRIBUTACAO, "
    "ICMS, FABRICANTE, FORNECEDOR, LOTE, FATORCORRECAO, DENSIDADE, USAEXCIPIENTE, DOSAGEMMIN, DOSAGEMMAX, "
    "DOSEMINPERC, DOSEMAXPERC, FICHATECNICA, EXCIPIENTE, VALIDADE, DCB, LISTA, USOCONTINUO, "
    "VALIDADEPRODMANIP, FATORDILUICAO, CORCAPSULA, COMISSAO, MEQ, GRUPOF, TEMPOMANIP, BC, UNID_VENDA, "
    "CUSTOFIXO, USAR_FORMPRECO, GRUPOS, TIPORECEITA, REGMSMEDICAM, EXCIPIENTE2, EXCIPIENTE3, EXCIPIENTE4, "
    "EXCIPIENTE5, CLASSE, DESCONTO, CONDARMAZENA, ALIQIPI, ALIQISS, BASEICMS, SUBSTRIB, LUCROST, ICMSECF, "
    "CST, NOMECIENTIFICO, GRUPOPRECO from COMPONEN order by COMPONENTE";
// Every component, ordered by name, with only the nine columns listed here.
const char* const kCompNomeSelect =
    "Select CODIGO, COMPONENTE, GRUPO, UNID, LOTE, FORNECEDOR, DCB, DENSIDADE, REGMSMEDICAM from COMPONEN "
    "order by COMPONENTE";
const char* const kSinonimosSelect = "select APELIDO, CODIGO, GRUPO from SINONIMO";
const char* const kTabLabSelect = "select LABORATORIO from TABLAB order by LABORATORIO";
const char* const kFornecedSelect =
    "select CODIGO, NOME, NOMEFANTASIA, ENDERECO, COMPLEMENTO, CEP, CIDADE, ESTADO, TEL, FAX, E_MAIL, SITE, "
    "CNPJ, IE, IM, PRAZO_PAGAMENTO from FORNECED";
const char* const kUsuariosSelect =
    "select USUARIO, CODIGO, SENHA, ACESSO, ARQUIVO, LOGADO, ESTACAO, CONSIST_INICIAL, DEFVIDEOVEK from "
    "USUARIOS order by USUARIO";
// Workstations ordered by code; the provider's key is ESTACAO alone.
const char* const kEstacoesSelect =
    "select ESTACAO, DATBASNAM, TIPO, ATCAIXA, ESVAZIAR, EMUSO, CAMINHOREQUISICAO, CAMINHOOM, CAMINHOECF, "
    "CAMINHOSEQUENCIAL1, CAMINHO2, ROTULO1, ROTULO2, ROTULO3, ROTULO4, ROTULO5, ROTULO6, USUARIO, CNPJ from "
    "ESTACOES order by ESTACAO";
const char* const kUnidSelect = "select UNIDADE from UNIDADES order by UNIDADE";
const char* const kTutorialSelect = "select ASSUNTO, PAGINA, TEXTO from TUTORIAL";

}  // namespace

// Members are built in declaration order, not in the order written here. Each SQL dataset must
// therefore be declared after its connection, and each provider after its SQL dataset, or a
// reference to an unbuilt member is taken. Connection 1 serves every table except TUTORIAL, which,
// along with SQLDS_QueryTutorial, uses connection 2. SQLDS_Query1 and SQLDS_QueryTutorial are
// built with no query text.
TDM::TDM()
    : SQLConnection1("SQLConnection1", ConnectionParams("127.0.0.1:c:\\kestroda\\dados\\kestroda.bd", "WIN1252"),
                     false),
      SQLConnection2("SQLConnection2", ConnectionParams("C:\\KESTRODA\\TUTORIAL.BD", ""), true),
      SQLDS_Movest("SQLDS_Movest", SQLConnection1.driver(), kMovestSelect),
      DSP_Movest("DSP_Movest", SQLDS_Movest, UpdateMode::KeyOnly, {"CODMOVEST"}, "MOVEST"),
      Movest("Movest"),
      SQLDS_EstLote("SQLDS_EstLote", SQLConnection1.driver(), kEstLoteSelect),
      DSP_Estlote("DSP_Estlote", SQLDS_EstLote, UpdateMode::KeyOnly, {"DESCRICAO", "LOTE", "FORNECEDOR", "LABORATORIO"},
                  "ESTLOTE"),
      EstLote("EstLote"),
      DS_EstLote("DS_EstLote", &EstLote),
      SQLDS_Componen("SQLDS_Componen", SQLConnection1.driver(), kComponenSelect),
      DSP_Componen("DSP_Componen", SQLDS_Componen, UpdateMode::KeyOnly, {"CODIGO"}, "COMPONEN"),
      Componentes("Componentes", ComponentesStoredFields()),
      DS_Componentes("DS_Componentes", &Componentes),
      SQLDS_CompNome("SQLDS_CompNome", SQLConnection1.driver(), kCompNomeSelect),
      DSP_CompNome("DSP_CompNome", SQLDS_CompNome, UpdateMode::KeyOnly, {"CODIGO"}, "COMPONEN"),
      CompNome("CompNome", CompNomeStoredFields()),
      DS_CompNome("DS_CompNome", &CompNome),
      SQLDS_Sinonimos("SQLDS_Sinonimos", SQLConnection1.driver(), kSinonimosSelect),
      DSP_Sinonimos("DSP_Sinonimos", SQLDS_Sinonimos, UpdateMode::KeyOnly, {"APELIDO"}, "SINONIMO"),
      Sinonimos("Sinonimos"),
      DS_Sinonimos("DS_Sinonimos", &Sinonimos),
      SQLDS_Perdas("SQLDS_Perdas", SQLConnection1.driver(), kPerdasSelect),
      DSP_Perdas("DSP_Perdas", SQLDS_Perdas, UpdateMode::KeyOnly, {"ESTACAO", "CODIGO"}, "PERDAS"),
      Perdas("Perdas", PerdasStoredFields()),
      DS_Perdas("DS_Perdas", &Perdas),
      SQLDS_TabLab("SQLDS_TabLab", SQLConnection1.driver(), kTabLabSelect),
      DSP_TabLab("DSP_TabLab", SQLDS_TabLab, UpdateMode::AllColumns, {}, "TABLAB"),
      TabLab("TabLab", TabLabStoredFields()),
      SQLS_Forneced("SQLS_Forneced", SQLConnection1.driver(), kFornecedSelect),
      DSP_Forneced("DSP_Forneced", SQLS_Forneced, UpdateMode::KeyOnly, {"CODIGO"}, "FORNECED"),
      Forneced("Forneced", FornecedStoredFields()),
      DS_Forneced("DS_Forneced", &Forneced),
      SQLDS_Usuarios("SQLDS_Usuarios", SQLConnection1.driver(), kUsuariosSelect),
      DSP_Usuarios("DSP_Usuarios", SQLDS_Usuarios, UpdateMode::KeyOnly, {"USUARIO"}, "USUARIOS"),
      Usuarios("Usuarios", UsuariosStoredFields()),
      DS_Usuarios("DS_Usuarios", &Usuarios),
      SQLDS_Estacoes("SQLDS_Estacoes", SQLConnection1.driver(), kEstacoesSelect),
      DSP_Estacoes("DSP_Estacoes", SQLDS_Estacoes, UpdateMode::KeyOnly, {"ESTACAO"}, "ESTACOES"),
      Estacoes("Estacoes"),
      SQLDS_Unid("SQLDS_Unid", SQLConnection1.driver(), kUnidSelect),
      DSP_Unid("DSP_Unid", SQLDS_Unid, UpdateMode::AllColumns, {}, "UNIDADES"),
      Unidades("Unidades", UnidadesStoredFields()),
      DS_Unidades("DS_Unidades", &Unidades),
      SQLDS_Tutorial("SQLDS_Tutorial", SQLConnection2.driver(), kTutorialSelect),
      DSP_Tutorial("DSP_Tutorial", SQLDS_Tutorial, UpdateMode::KeyOnly, {"ASSUNTO", "PAGINA"}, "TUTORIAL"),
      Tutorial("Tutorial", TutorialStoredFields()),
      DS_Tutorial("DS_Tutorial", &Tutorial),
      SQLDS_Query1("SQLQuery1", SQLConnection1.driver()),
      DSP_Query1("DSP_Query1", SQLDS_Query1),
      SQLQuery1("SQLQuery1"),
      SQLDS_QueryTutorial("SQLQueryTutorial", SQLConnection2.driver()),
      DSP_QueryTutorial("DSP_QueryTutorial", SQLDS_QueryTutorial),
      SQLQueryTutorial("SQLQueryTutorial") {
  // Cached sets are built without a provider and linked here, once every provider exists.
  Movest.setProvider(&DSP_Movest);
  EstLote.setProvider(&DSP_Estlote);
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

  // Only these three sets get an after-post handler; each handler receives the set that was
  // posted.
  Movest.afterPost = [this](CachedDataSet& d) { MovestAfterPost(d); };
  EstLote.afterPost = [this](CachedDataSet& d) { EstLoteAfterPost(d); };
  Tutorial.afterPost = [this](CachedDataSet& d) { TutorialAfterPost(d); };
}

TDM::~TDM() {
  if (DM == this) DM = nullptr;
}

// Runs a statement on connection 1 only, so the tutorial database cannot be reached through it.
int64_t TDM::ExecuteDirect(const std::string& sql) { return SQLConnection1.connection().executeDirect(sql); }

// Sends the set's pending changes with 0 as the error allowance and then re-reads the set. An
// exception from either step is not caught here and reaches whoever posted.
void TDM::MovestAfterPost(CachedDataSet& dataSet) {
  dataSet.applyUpdates(0);
  dataSet.refresh();
}

// Here the allowance is -1 and any std::exception is caught. In that case the refresh is skipped,
// EstLoteWriteFailed is set (nothing in this file clears it) and a message is shown. The failure
// therefore does not propagate to the code that posted.
void TDM::EstLoteAfterPost(CachedDataSet& dataSet) {
  try {
    dataSet.applyUpdates(-1);
    dataSet.refresh();
  } catch (const std::exception&) {
    EstLoteWriteFailed = true;
    ShowMessage(
        "N\343o foi poss\355vel salvar a baixa feita na tabela ESTLOTE.\rErro nos comandos: "
        "EstLote.ApplyUpdates(-1); EstLote.refresh;");
  }
}

// The same write-through as MovestAfterPost, applied to the tutorial set on connection 2.
void TDM::TutorialAfterPost(CachedDataSet& dataSet) {
  dataSet.applyUpdates(0);
  dataSet.refresh();
}
