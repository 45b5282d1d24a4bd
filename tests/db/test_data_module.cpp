// The data module against a fresh embedded suite database.
#include <QtTest>

#include <memory>

#include "store/data_module.h"
#include "store/schema.h"
#include "data/loss_rules.h"
#include "platform/messages.h"
#include "support/fixtures.h"

namespace {

// A data module connected to the suite database of a temporary suite folder.
struct ConnectedModule {
  // The suite is declared first, so it exists before the module. The module is created only after
  // the main database has been made in the suite's folder.
  TempSuite suite;
  std::unique_ptr<DataModule> dm;
  ConnectedModule() {
    suite.createMainDatabase();
    dm = std::make_unique<DataModule>(suite.folder());
    // The database parameter must be set before open, because open connects with it.
    dm->stockDb.setParam("DataBase", ":C:\\kestroda\\dados\\kestroda.bd");
    dm->stockDb.open();
  }
  // The module's own stock connection, used for direct SQL alongside the data sets.
  Connection& db() { return dm->stockDb.connection(); }
};

}  // namespace

class DataModuleTest : public QObject {
  Q_OBJECT

 private slots:

  // Each of the eleven data sets opens on the new schema, is empty, and is closed again, so each
  // open stands alone.
  void everyChainOpensOnTheSchema() {
    ConnectedModule m;
    DataModule& dm = *m.dm;
    for (CachedDataSet* d : {&dm.movements.list(), &dm.lots.list(), &dm.components.record(), &dm.components.names(), &dm.synonyms.list(), &dm.losses.list(),
                             &dm.locations.list(), &dm.suppliers.list(), &dm.users.list(), &dm.stations.list(), &dm.units.list()}) {
      d->open();
      QVERIFY2(d->active(), d->name().c_str());
      QVERIFY(d->isEmpty());
      d->close();
    }
    // These counts match the column lists checked in columnListsAreTheSuiteTexts: 63 component
    // columns and 19 station columns.
    QCOMPARE(dm.components.record().fieldCount(), 63);
    QCOMPARE(dm.stations.list().fieldCount(), 19);
  }

  void openingReplacesStoredDefinitions() {
    ConnectedModule m;
    DataModule& dm = *m.dm;
    // As stored: LOJA 5, COMPONENTE 40, CUSTOUNITUS with 4 decimals.
    QCOMPARE(dm.losses.list().fieldByName("Loja").width(), 5u);
    QCOMPARE(dm.components.record().fieldByName("CustoUnitUs").scale(), 4);
    dm.losses.list().open();
    dm.components.record().open();
    QCOMPARE(dm.losses.list().fieldByName("LOJA").width(), 14u);
    QCOMPARE(dm.losses.list().fieldByName("COMPONENTE").width(), 70u);
    QCOMPARE(dm.components.record().fieldByName("CUSTOUNITUS").scale(), 8);
    QCOMPARE(dm.losses.list().fieldByName("DATA").displayFormat, std::string("dd/mm/yy"));
  }

  void componentesKeepsItsFieldsWhateverTheSelectReturns() {
    ConnectedModule m;
    DataModule& dm = *m.dm;
    m.db().executeDirect("insert into COMPONEN (CODIGO, COMPONENTE, UNID, CONTROLADA) values ('7', 'ACIDO', 'g', 'NAO')");
    dm.components.record().setCommandText("select * from COMPONEN where COMPONENTE = 'ACIDO'");
    dm.components.record().open();
    // Even with "select *", the record keeps exactly its 63 fields.
    QCOMPARE(dm.components.record().fieldCount(), 63);
    QCOMPARE(dm.components.record().fieldByName("Unid").asText(), std::string("g"));
    dm.components.record().close();
    // A SELECT that lacks one of the 63 columns fails the open.
    dm.components.record().setCommandText("select CODIGO, COMPONENTE from COMPONEN");
    QVERIFY_THROWS_EXCEPTION(std::exception, dm.components.record().open());
    // A failed open leaves the data set inactive.
    QVERIFY(!dm.components.record().active());
  }

  void designTextOfComponentesFetchesOneRow() {
    ConnectedModule m;
    // Of three rows, the design text returns only ACIDO, the first of the three in alphabetical
    // order.
    for (const char* name : {"ZINCO", "ACIDO", "MENTOL"})
      m.db().executeDirect(std::string("insert into COMPONEN (CODIGO, COMPONENTE) values ('") + name + "', '" + name + "')");
    m.dm->components.record().open();
    QCOMPARE(m.dm->components.record().recordCount(), 1);
    QCOMPARE(m.dm->components.record().fieldByName("Componente").asText(), std::string("ACIDO"));
  }

  void movestPostReachesTheServerAtOnce() {
    ConnectedModule m;
    DataModule& dm = *m.dm;
    dm.movements.list().open();
    dm.movements.list().insert();
    dm.movements.list().fieldByName("CodMovest").setInteger(1);
    // The text uses a comma as the decimal mark. A second connection, in its own transaction,
    // reads the raw number 123456789, which shows the post is committed with all eight decimals.
    dm.movements.list().fieldByName("Quantidade").setText("1,23456789");
    dm.movements.list().post();
    // No cached change is left after the post.
    QCOMPARE(dm.movements.list().changeCount(), 0);
    Connection other;
    other.connect(m.db().params());
    Transaction t(other);
    Statement s(other, t, "select QUANTIDADE from MOVEST where CODMOVEST = 1");
    s.open();
    std::vector<Value> row;
    QVERIFY(s.fetch(row));
    QCOMPARE(row[0].number, int64_t(123456789));
  }

  void refusedLotWriteShowsItsMessage() {
    ConnectedModule m;
    DataModule& dm = *m.dm;
    m.db().executeDirect("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, SALDOCORRENTE) "
                         "values ('ACIDO', 'L1', 'F1', 'Loja', 10)");
    dm.lots.list().open();
    // Another program removes the lot meanwhile: the key-only update finds no row.
    m.db().executeDirect("delete from ESTLOTE");
    // The recorder starts only after the setup, so the single message counted comes from the
    // failed post.
    ScopedRecorder messages;
    dm.lots.list().edit();
    dm.lots.list().fieldByName("SaldoCorrente").setFloat(4);
    dm.lots.list().post();
    QCOMPARE(messages.shown.size(), std::size_t(1));
    // The octal escapes keep the expected text as CP1252 bytes, the encoding the sink receives.
    QCOMPARE(messages.shown[0], std::string("N\343o foi poss\355vel salvar a baixa feita na tabela ESTLOTE.\r"
                                            "Erro nos comandos: EstLote.ApplyUpdates(-1); EstLote.refresh;"));
  }

  void freeQueryReadsItsText() {
    ConnectedModule m;
    CachedDataSet& q = m.dm->query.data;
    q.setCommandText("Select Max(CODIGO) as MAXCOD from PERDAS");
    q.open();
    // Max over an empty table is null, and asInteger turns the null into 0.
    QVERIFY(q.fieldByName("MaxCod").isNull());
    QCOMPARE(q.fieldByName("MAXCOD").asInteger(), int64_t(0));
    q.close();
  }

  void connectionsCarryTheirParameterLists() {
    // The module is built from the environment's suite folder and never opened. Only the
    // parameters read from the settings are checked, and neither connection is live.
    DataModule dm{SuiteFolder::FromEnvironment()};
    QCOMPARE(dm.stockDb.param("database"), std::string("127.0.0.1:c:\\kestroda\\dados\\kestroda.bd"));
    QCOMPARE(dm.manualDb.param("Database"), std::string("C:\\KESTRODA\\TUTORIAL.BD"));
    QCOMPARE(dm.stockDb.param("ServerCharSet"), std::string("WIN1252"));
    QCOMPARE(dm.manualDb.param("ServerCharSet"), std::string());
    QCOMPARE(dm.stockDb.libraryName(), std::string("gds32.dll"));
    QVERIFY(!dm.stockDb.connected());
    QCOMPARE(dm.losses.list().commandText(), StandardLossListSelect());
  }

  void columnListsAreTheSuiteTexts() {
    // The run-time SELECTs of the other programs of the suite use these lists as they stand.
    const char kStationColumns[] =
        "ESTACAO, DATBASNAM, TIPO, ATCAIXA, ESVAZIAR, EMUSO, CAMINHOREQUISICAO, CAMINHOOM, "
        "CAMINHOECF, CAMINHOSEQUENCIAL1, CAMINHO2, ROTULO1, ROTULO2, ROTULO3, ROTULO4, ROTULO5, "
        "ROTULO6, USUARIO, CNPJ";
    const char kComponentColumns[] =
        "CODIGO, COMPONENTE, GRUPO, FAMILIA, UNID, CONTROLADA, CUSTOUNITUS, CUSTOUNITR, "
        "MULTIPLICADOR, DIVISORUNID, PRECOUS, PRECOR, QDEESTOQUE, ESTOQUECRITICO, ESTOQUEMAXIMO, "
        "TRIBUTACAO, ICMS, FABRICANTE, FORNECEDOR, LOTE, FATORCORRECAO, DENSIDADE, USAEXCIPIENTE, "
        "DOSAGEMMIN, DOSAGEMMAX, DOSEMINPERC, DOSEMAXPERC, FICHATECNICA, EXCIPIENTE, VALIDADE, DCB, "
        "LISTA, USOCONTINUO, VALIDADEPRODMANIP, FATORDILUICAO, CORCAPSULA, COMISSAO, MEQ, GRUPOF, "
        "TEMPOMANIP, BC, UNID_VENDA, CUSTOFIXO, USAR_FORMPRECO, GRUPOS, TIPORECEITA, REGMSMEDICAM, "
        "EXCIPIENTE2, EXCIPIENTE3, EXCIPIENTE4, EXCIPIENTE5, CLASSE, DESCONTO, CONDARMAZENA, "
        "ALIQIPI, ALIQISS, BASEICMS, SUBSTRIB, LUCROST, ICMSECF, CST, NOMECIENTIFICO, GRUPOPRECO";
    const char kLotColumns[] =
        "DESCRICAO, LOTE, FORNECEDOR, CODIGO, SALDOPREVISTO, SALDOCORRENTE, UNIDADE, CODIGOEAN, "
        "FABRICANTE, VALIDADE, SITUACAO, DENSIDADE, FATORCORRECAO, LABORATORIO, CONTROLADA, "
        "PRECOCUSTO, PRECOVENDA, ESTOQUECUSTO, ESTOQUEVENDA";
    const char kSupplierColumns[] =
        "CODIGO, NOME, NOMEFANTASIA, ENDERECO, COMPLEMENTO, CEP, CIDADE, ESTADO, TEL, FAX, E_MAIL, "
        "SITE, CNPJ, IE, IM, PRAZO_PAGAMENTO";
    QCOMPARE(StationColumnList(), std::string(kStationColumns));
    QCOMPARE(ComponentColumnList(), std::string(kComponentColumns));
    QCOMPARE(LotColumnList(), std::string(kLotColumns));
    QCOMPARE(SupplierColumnList(), std::string(kSupplierColumns));
  }

  void lossListHasThreeTextsDifferingInTheirOrder() {
    const std::string columns =
        "select ESTACAO, CODIGO, LOJA, DATA, LOTE, FORNECEDOR, COMPONENTE, QUANTIDADE, UNIDADE, JUSTIFICATIVA, "
        "RESPONSAVEL, MOTIVO, DCB, LABORATORIO from PERDAS ORDER BY ";
    // The three texts share the same columns and differ only after ORDER BY.
    QCOMPARE(LossListSelect(LossOrder::Date), columns + "DATA, COMPONENTE");
    QCOMPARE(LossListSelect(LossOrder::Component), columns + "COMPONENTE");
    QCOMPARE(LossListSelect(LossOrder::Supplier), columns + "FORNECEDOR");
  }
};

QTEST_GUILESS_MAIN(DataModuleTest)
#include "test_data_module.moc"
