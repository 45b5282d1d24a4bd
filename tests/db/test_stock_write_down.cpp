// The stock write-down of a stored loss without a screen: a data module on a fresh embedded
// database, the loss rules with the write-down plugged in as the program does, a fake of
// the busy state, the messages recorded and the trace file read back. Each case seeds a
// component and a lot, posts a loss, and checks the movement, the lot's balances, the loss,
// the messages in order and the trace.
#include <QtTest>

#include <chrono>
#include <memory>
#include <thread>

#include "store/schema.h"
#include "support/write_down_station.h"

namespace {

const char* const kComponent = kWriteDownComponent;
const std::string kDone = kWriteDownDone;
const std::string kLarger = kLossLargerThanBalance;
using Suite = WriteDownSuite;

// Runs `action` once, before the first statement of a unit whose text begins with `prefix`.
UnitOfWork::StatementHook Before(const std::string& prefix, std::function<void()> action) {
  return [prefix, action = std::move(action)](int, const std::string& sql) mutable {
    if (action && sql.rfind(prefix, 0) == 0) std::exchange(action, nullptr)();
  };
}

}  // namespace

class StockWriteDownTest : public QObject {
  Q_OBJECT

 private slots:
  void balances_data();
  void balances();
  void lotListedBeforeThePost();
  void movementRowAndTraceOfAWriteDown();
  void numberFollowsTheLastMovement();
  void secondPostWritesNothing();
  void changedLossIsNotWrittenDownAgain();
  void lossWithoutDcbIsNotWrittenDownAgain();
  void longNameIsRecognisedAndItsLotFound();
  void quotesInValues();
  void missingLocationSkipsTheWriteDown();
  void componentNotFoundByExactNameUsesTheDcb();
  void missingLotIsReportedAndTheMovementMarked();
  void refusedMovementIsReported();
  void refusedLotLeavesOnlyTheLoss();
  void retriesRunOutLeaveOnlyTheLoss();
  void unwritableTraceIsToldOnce();
  void movementNumberTakenMeanwhileIsRetried();
  void balanceChangedMeanwhileIsReadAgain();
  void balanceWrittenWhileWaitingIsReadAgain();
  void twoSuiteFoldersInOneProcess();
};

void StockWriteDownTest::balances_data() {
  QTest::addColumn<QString>("lotUnit");
  QTest::addColumn<QString>("current");  // SALDOCORRENTE before
  QTest::addColumn<QString>("expected");  // SALDOPREVISTO before
  QTest::addColumn<QString>("quantity");
  QTest::addColumn<QString>("unit");
  QTest::addColumn<QStringList>("after");  // SALDOCORRENTE, SALDOPREVISTO after
  QTest::addColumn<QString>("lossAfter");  // the loss's QUANTIDADE after
  QTest::addColumn<bool>("warned");

  QTest::newRow("500 g on a lot in KG") << "KG" << "2.0" << "3.0" << "500" << "g" << QStringList{"1.5", "2.5"} << "500"
                                        << false;
  QTest::newRow("3 g on 2.5 G: cut down to the balance")
      << "G" << "2.5" << "2.5" << "3" << "g" << QStringList{"0", "0"} << "2.5" << true;
  QTest::newRow("cut down, the larger expected balance too")
      << "G" << "2.5" << "9" << "3" << "g" << QStringList{"0", "0"} << "2.5" << true;
  QTest::newRow("equal to the balance") << "G" << "2.5" << "4" << "2,5" << "g" << QStringList{"0", "1.5"} << "2.5"
                                        << false;
  QTest::newRow("unit differs only in case") << "KG" << "5" << "5" << "2" << "kg" << QStringList{"3", "3"} << "2"
                                             << false;
  QTest::newRow("expected balance may go negative")
      << "G" << "5" << "1" << "2" << "g" << QStringList{"3", "-1"} << "2" << false;
  QTest::newRow("cut down in grams on a lot in KG: the loss stays in grams")
      << "KG" << "2" << "2" << "3000" << "g" << QStringList{"0", "0"} << "2000" << true;
  QTest::newRow("two steps apart: 2000 mg on a lot in KG") << "KG" << "5" << "5" << "2000" << "mg"
                                                          << QStringList{"4.998", "4.998"} << "2000" << false;
  QTest::newRow("loss in mg on a lot in g, cut down in mg") << "G" << "0.5" << "1" << "800" << "mg"
                                                            << QStringList{"0", "0"} << "500" << true;
  QTest::newRow("loss in KG on a lot in G") << "G" << "2500" << "2500" << "0,5" << "kg"
                                            << QStringList{"2000", "2000"} << "0.5" << false;
}

void StockWriteDownTest::balances() {
  QFETCH(QString, lotUnit);
  QFETCH(QString, current);
  QFETCH(QString, expected);
  QFETCH(QString, quantity);
  QFETCH(QString, unit);
  QFETCH(QStringList, after);
  QFETCH(QString, lossAfter);
  QFETCH(bool, warned);

  Suite suite;
  suite.addLot(lotUnit.toStdString(), current.toStdString(), expected.toStdString());
  Station a("01");
  Station::LossText loss;
  loss.quantity = quantity.toStdString();
  loss.unit = unit.toStdString();
  a.postLoss(loss);

  QCOMPARE(suite.balances(), after);
  QCOMPARE(suite.lossQuantity(), lossAfter);
  QCOMPARE(suite.shown(), warned ? Utf8List({kLarger, kDone}) : Utf8List({kDone}));
  // The movement keeps the quantity the loss was stored with.
  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(suite.movements()[0][14], QString::number(QString(quantity).replace(',', '.').toDouble()));
  const QStringList trace = suite.trace();
  QCOMPARE(trace.size(), warned ? 19 : 17);
  QCOMPARE(trace.last(), QString::fromStdString(kDone));
  QCOMPARE(a.dm.losses.list().state(), DataSetState::Browse);
}

// The entry screen lists the component's lots with a bound value; the write-down that
// follows reads the lot all the same.
void StockWriteDownTest::lotListedBeforeThePost() {
  Suite suite;
  suite.addLot("g", "10", "10");
  Station a("01");
  a.dm.lots.ReadLotsOf(kComponent);
  a.dm.lots.list().close();
  a.postLoss({});
  QCOMPARE(suite.balances(), QStringList({"9", "9"}));
  QCOMPARE(suite.shown(), Utf8List({kDone}));
}

void StockWriteDownTest::movementRowAndTraceOfAWriteDown() {
  Suite suite;
  suite.addLot("KG", "2", "3");
  Station a("01");
  Station::LossText loss;
  loss.quantity = "500";
  a.postLoss(loss);

  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(suite.movements()[0],
           QStringList({"1", "01", "<null>", "<null>", "1", "<null>", "<null>", "<null>", "DCB001", "<null>",
                        "Quimifarma", "L1", "2024-03-05", kComponent, "500", "g", "1", "1", "Almoxarifado", "<null>"}));

  const QString statement = QString(
      "select CODMOVEST, ESTACAO, NPEDIDO, CODCOMPRA, CODPERDA, CODIGOCQ, NFORMULA, NITEM, CODPROD, NNOTAFISCAL, "
      "FORNECEDOR, LOTE, DATA, DESCRICAO, QUANTIDADE, UNIDADE, USADOESTPREV, USADOESTCOR, LABORATORIO, CONTROLADA "
      "from MOVEST where Laboratorio = 'Almoxarifado' and  Estacao = '01' and CodPerda = '1' and CodProd = 'DCB001' "
      "and Data = '03/05/24' and Lote = 'L1' and Fornecedor = 'Quimifarma' and Descricao = 'Acido Ascorbico'");
  const QStringList expected = {
      "Registro da baixa da perda no estoque",
      "-------------------------------------------",
      "Estacao....: 01",
      "CodPerda...: 1",
      "DCB........: DCB001",
      "Data.......: 05/03/24",
      "Lote.......: L1",
      "Fornecedor.: Quimifarma",
      "Descricao..: Acido Ascorbico",
      "Laborat\u00f3rio: Almoxarifado",
      "-------------------------------------------",
      "Vou pegar o \u00faltimo CODMOVEST da tabela MOVEST",
      "\u00daltimo CODMOVEST = 0",
      "Verificando se esse registro de perda j\u00e1 consta em MOVEST:\r" + statement,
      "Ser\u00e1 feito  o registro deste movimento de estoque em MOVEST.",
      "Agora ser\u00e1 feita a baixa dessa perda no estoque.",
      "Baixa no estoque realizada com sucesso!",
  };
  QCOMPARE(suite.trace(), expected);
  // CP1252 bytes, every line ended by CR LF.
  const std::string bytes = ReadWholeFile(WriteDownTrace(suite.folder.folder()).path());
  QVERIFY(bytes.find("Laborat\363rio: ") != std::string::npos);
  QVERIFY(bytes.substr(bytes.size() - 2) == "\r\n");

  // Busy from the start; the label's three captions with a repaint each; the label hidden
  // before the lot is stored; the controls back on and the caption reset at the end.
  QCOMPARE(a.view.calls,
           std::vector<std::string>({"busy", "repaint", "caption:Registrando movimento do estoque", "repaint",
                                     "caption:Baixando o estoque", "repaint", "hide label", "idle",
                                     "caption:Verificando estoque"}));
  QVERIFY(!a.view.busy);
  QVERIFY(!a.dm.movements.list().active());
  QVERIFY(!a.dm.lots.list().active());
  QVERIFY(!a.dm.components.record().active());
}

void StockWriteDownTest::numberFollowsTheLastMovement() {
  Suite suite;
  suite.addLot("G", "10", "10");
  ExecSql(suite.params, "insert into MOVEST (CODMOVEST, ESTACAO, CODPERDA) values (41, '09', '7')");
  ExecSql(suite.params, "insert into MOVEST (CODMOVEST, ESTACAO, CODPERDA) values (12, '09', '8')");
  Station a("01");
  a.postLoss({});
  QCOMPARE(suite.movements().back()[0], QString("42"));
  QCOMPARE(suite.trace()[12], QString::fromUtf8("\u00daltimo CODMOVEST = 41"));
}

void StockWriteDownTest::secondPostWritesNothing() {
  Suite suite;
  suite.addLot("G", "10", "10");
  Station a("01");
  a.postLoss({});
  a.dm.losses.list().edit();
  a.dm.losses.list().post();
  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(suite.balances(), QStringList({"9", "9"}));
  QCOMPARE(suite.shown(), Utf8List({kDone}));
  const QStringList trace = suite.trace();
  QCOMPARE(trace.size(), 15);
  QCOMPARE(trace.last(), QString::fromUtf8("Esse registro de perda j\u00e1 consta em MOVEST."));
  QVERIFY(!a.view.busy);
}

void StockWriteDownTest::lossWithoutDcbIsNotWrittenDownAgain() {
  // Its movement keeps CODPROD null: the next post still recognises it.
  Suite suite;
  suite.addLot("G", "10", "10");
  Station a("01");
  Station::LossText loss;
  loss.dcb = "";
  a.postLoss(loss);
  a.dm.losses.list().edit();
  a.dm.losses.list().fieldByName("JUSTIFICATIVA").setText("conferida");
  a.dm.losses.list().post();
  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(suite.balances(), QStringList({"9", "9"}));
}

void StockWriteDownTest::changedLossIsNotWrittenDownAgain() {
  // A stored loss changed later (after another loss was begun and given up) is still the
  // same loss: its own number finds its movement.
  Suite suite;
  suite.addLot("G", "10", "10");
  Station a("01");
  a.postLoss({});
  a.dm.losses.list().insert();
  a.dm.losses.list().cancel();
  QVERIFY(a.dm.losses.list().locate("CODIGO", {Value::MakeInt(1)}));
  a.dm.losses.list().edit();
  a.dm.losses.list().fieldByName("JUSTIFICATIVA").setText("frasco quebrado");
  a.dm.losses.list().post();
  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(suite.balances(), QStringList({"9", "9"}));
  QCOMPARE(suite.trace()[3], QString("CodPerda...: 1"));
  QCOMPARE(suite.trace().size(), 15);
}

void StockWriteDownTest::longNameIsRecognisedAndItsLotFound() {
  // MOVEST keeps 60 characters of a 65-character name; COMPONEN and ESTLOTE keep it whole.
  const std::string name = "Extrato Seco Padronizado de Ginkgo Biloba 24 por cento Flavonoid";
  QCOMPARE(name.size(), std::size_t(64));
  Suite suite;
  suite.addComponent("C002", name, "DCB002");
  suite.addLot("G", "10", "10", "C002", "L2", name);
  Station a("01");
  Station::LossText loss;
  loss.component = name;
  loss.lot = "L2";
  loss.dcb = "DCB002";
  a.postLoss(loss);
  QCOMPARE(suite.movements()[0][13], QString::fromStdString(name.substr(0, 60)));
  QCOMPARE(suite.balances("L2"), QStringList({"9", "9"}));
  a.dm.losses.list().edit();
  a.dm.losses.list().post();
  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(suite.balances("L2"), QStringList({"9", "9"}));
  QCOMPARE(suite.trace().last(), QString::fromUtf8("Esse registro de perda j\u00e1 consta em MOVEST."));
}

void StockWriteDownTest::quotesInValues() {
  Suite suite;
  suite.addComponent("C003", "Oleo de Amendoa D''Agua", "DCB003");
  suite.addLot("G", "10", "10", "C003", "L''3", "Oleo de Amendoa D''Agua");
  Station a("01");
  Station::LossText loss;
  loss.component = "Oleo de Amendoa D'Agua";
  loss.lot = "L'3";
  loss.dcb = "DCB003";
  a.postLoss(loss);
  QCOMPARE(suite.balances("L''3"), QStringList({"9", "9"}));
  QCOMPARE(suite.shown(), Utf8List({kDone}));
  QVERIFY(suite.trace()[13].contains("and Lote = 'L''3' and Fornecedor = 'Quimifarma' and Descricao = "
                                     "'Oleo de Amendoa D''Agua'"));
  a.dm.losses.list().edit();
  a.dm.losses.list().post();
  QCOMPARE(suite.movements().size(), std::size_t(1));
}

void StockWriteDownTest::missingLocationSkipsTheWriteDown() {
  Suite suite;
  suite.addLot("G", "10", "10");
  Station a("01");
  Station::LossText loss;
  loss.location = "";
  a.postLoss(loss);
  QCOMPARE(suite.movements().size(), std::size_t(0));
  QCOMPARE(suite.balances(), QStringList({"10", "10"}));
  QCOMPARE(suite.shown(), QStringList());
  QCOMPARE(suite.trace().size(), 14);
  QVERIFY(!a.view.busy);
  QVERIFY(!a.view.labelShown);
  QCOMPARE(a.view.caption, std::string("Verificando estoque"));
}

void StockWriteDownTest::componentNotFoundByExactNameUsesTheDcb() {
  // COMPONEN holds "Acido Ascorbico"; the loss says "ACIDO ASCORBICO": the lot is looked
  // up with the DCB as its code.
  Suite suite;
  suite.addLot("G", "10", "10", "DCB001", "L1", "ACIDO ASCORBICO");
  Station a("01");
  Station::LossText loss;
  loss.component = "ACIDO ASCORBICO";
  a.postLoss(loss);
  QCOMPARE(suite.balances(), QStringList({"9", "9"}));
  QCOMPARE(suite.shown(), Utf8List({kDone}));
}

void StockWriteDownTest::missingLotIsReportedAndTheMovementMarked() {
  Suite suite;
  suite.addLot("G", "10", "10", "C001", "OUTRO");
  Station a("01");
  a.postLoss({});
  const std::string message =
      "N\343o foi poss\355vel baixar o estoque para:\rDescri\347\343o.: Acido Ascorbico\rC\363digo....: C001\r"
      "Lote......: L1\rFornecedor: Quimifarma\rLocal.....: Almoxarifado\r"
      "ESTE COMPONENTE N\303O EST\301 REGISTRADO NA TABELA DE POSI\307\303O ATUAL DO ESTOQUE";
  QCOMPARE(suite.shown(), Utf8List({message}));
  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(suite.movements()[0][16], QString("1"));
  QCOMPARE(suite.movements()[0][17], QString("1"));
  QCOMPARE(suite.balances("OUTRO"), QStringList({"10", "10"}));
  QCOMPARE(suite.trace().size(), 16);
  QVERIFY(!a.view.busy);
}

void StockWriteDownTest::refusedMovementIsReported() {
  // The server refuses the movement for a reason of its own: the user is told, the lot is
  // untouched, the loss stays stored.
  Suite suite;
  suite.addLot("G", "10", "10");
  ExecSql(suite.params, "alter table MOVEST add constraint CK_TEST_NO_LOSS check (CODPERDA is null)");
  Station a("01");
  a.postLoss({});
  QCOMPARE(suite.shown(), Utf8List({kMovementNotStored}));
  QCOMPARE(suite.movements().size(), std::size_t(0));
  QCOMPARE(suite.balances(), QStringList({"10", "10"}));
  QCOMPARE(QueryRows(suite.params, "select count(*) from PERDAS")[0][0], QString("1"));
  // The trace goes as far as the movement, then says why it was not stored.
  const QStringList trace = suite.trace();
  QCOMPARE(trace.size(), 18);
  QCOMPARE(trace[16], QString::fromStdString(Cp1252ToUtf8(kMovementNotStored)));
  QVERIFY(trace[17].contains("CK_TEST_NO_LOSS"));
  QCOMPARE(a.writeDown.movementNumbersRetried(), 0);
  QVERIFY(!a.view.busy);
}

void StockWriteDownTest::refusedLotLeavesOnlyTheLoss() {
  // The server refuses the new balances: the lot's message, no success; nothing of the
  // write-down stays (no movement), the loss does, and the next post writes it down.
  Suite suite;
  suite.addLot("G", "10", "1");
  ExecSql(suite.params, "alter table ESTLOTE add constraint CK_TEST_EXPECTED check (SALDOPREVISTO >= 0)");
  Station a("01");
  Station::LossText loss;
  loss.quantity = "2";
  a.postLoss(loss);
  QCOMPARE(suite.shown().size(), 1);
  QVERIFY(suite.shown()[0].startsWith(QString::fromUtf8("N\u00e3o foi poss\u00edvel salvar a baixa feita na tabela ESTLOTE.")));
  QVERIFY(suite.shown()[0].contains("CK_TEST_EXPECTED"));
  QCOMPARE(suite.balances(), QStringList({"10", "1"}));
  QCOMPARE(suite.movements().size(), std::size_t(0));
  QCOMPARE(QueryRows(suite.params, "select QUANTIDADE from PERDAS")[0][0], QString("2"));
  QVERIFY(!a.view.busy);

  ExecSql(suite.params, "alter table ESTLOTE drop constraint CK_TEST_EXPECTED");
  a.dm.losses.list().edit();
  a.dm.losses.list().post();
  QCOMPARE(suite.balances(), QStringList({"8", "-1"}));
  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(suite.movements()[0][16], QString("1"));
}

void StockWriteDownTest::retriesRunOutLeaveOnlyTheLoss() {
  // Another workstation takes the movement number this one is about to use, every time:
  // when the time for retries is over, nothing of the write-down stays (the lot's balances
  // neither), the loss does, and the next post writes it down.
  Suite suite;
  suite.addLot("G", "10", "10");
  Station a("01");
  a.writeDown.setRetryLimit(std::chrono::milliseconds(300));
  a.rules.posting().setStatementHook([&](int, const std::string& sql) {
    if (sql.rfind("insert into MOVEST", 0) == 0)
      ExecSql(suite.params, "insert into MOVEST (CODMOVEST, ESTACAO, CODPERDA) select coalesce(max(CODMOVEST), 0) + 1, "
                            "'02', '5' from MOVEST");
  });
  a.postLoss({});
  QCOMPARE(suite.shown(), Utf8List({kMovementNotStored}));
  QVERIFY(a.writeDown.movementNumbersRetried() > 0);
  QCOMPARE(QueryRows(suite.params, "select count(*) from MOVEST where ESTACAO = '01'")[0][0], QString("0"));
  QCOMPARE(suite.balances(), QStringList({"10", "10"}));
  QCOMPARE(QueryRows(suite.params, "select count(*) from PERDAS")[0][0], QString("1"));

  a.rules.posting().setStatementHook({});
  a.dm.losses.list().edit();
  a.dm.losses.list().post();
  QCOMPARE(suite.balances(), QStringList({"9", "9"}));
  QCOMPARE(QueryRows(suite.params, "select count(*) from MOVEST where ESTACAO = '01'")[0][0], QString("1"));
}

void StockWriteDownTest::unwritableTraceIsToldOnce() {
  // The trace file cannot be written (a folder stands in its place, as in a read-only suite
  // folder): the loss is written down all the same, and the user is told once.
  Suite suite;
  suite.addLot("G", "10", "10");
  QVERIFY(QDir().mkpath(QString::fromStdString(WriteDownTrace(suite.folder.folder()).path())));
  Station a("01");
  a.postLoss({});
  const QString unwritable =
      QString::fromStdString(Cp1252ToUtf8("N\343o foi poss\355vel gravar o arquivo " + WriteDownTrace(suite.folder.folder()).path()));
  QCOMPARE(suite.shown(), QStringList({QString::fromStdString(kDone), unwritable}));
  QCOMPARE(suite.balances(), QStringList({"9", "9"}));
  QCOMPARE(suite.movements().size(), std::size_t(1));
  a.postLoss({});
  QCOMPARE(suite.shown(), QStringList({QString::fromStdString(kDone), unwritable, QString::fromStdString(kDone)}));
  QCOMPARE(suite.balances(), QStringList({"8", "8"}));
  QVERIFY(!a.view.busy);
}

void StockWriteDownTest::movementNumberTakenMeanwhileIsRetried() {
  // Another workstation stores movement 1 after this one read the last number (0).
  Suite suite;
  suite.addLot("G", "10", "10");
  Station a("01");
  a.rules.posting().setStatementHook(Before("insert into MOVEST", [&] {
    ExecSql(suite.params, "insert into MOVEST (CODMOVEST, ESTACAO, CODPERDA) values (1, '02', '5')");
  }));
  a.postLoss({});
  const std::vector<QStringList> movements = suite.movements();
  QCOMPARE(movements.size(), std::size_t(2));
  QCOMPARE(movements[1][0], QString("2"));
  QCOMPARE(movements[1][1], QString("01"));
  QCOMPARE(movements[1][16], QString("1"));
  QCOMPARE(suite.shown(), Utf8List({kDone}));
  QCOMPARE(a.writeDown.movementNumbersRetried(), 1);
  QCOMPARE(suite.balances(), QStringList({"9", "9"}));
}

void StockWriteDownTest::balanceChangedMeanwhileIsReadAgain() {
  // Another workstation writes down 3 of the lot after A began its post and before A reads
  // the lot: A subtracts its 2 from the balance as it then stands, 7 - 2 = 5.
  Suite suite;
  suite.addLot("G", "10", "10");
  Station a("01");
  a.rules.posting().setStatementHook(Before("select DESCRICAO, LOTE", [&] {
    ExecSql(suite.params, "update ESTLOTE set SALDOCORRENTE = 7, SALDOPREVISTO = 7 where LOTE = 'L1'");
  }));
  Station::LossText two;
  two.quantity = "2";
  a.postLoss(two);
  QCOMPARE(suite.balances(), QStringList({"5", "5"}));
  QCOMPARE(suite.shown(), Utf8List({kDone}));
  QCOMPARE(suite.movements().size(), std::size_t(1));
}

void StockWriteDownTest::balanceWrittenWhileWaitingIsReadAgain() {
  // Another transaction has changed the lot and not yet committed when A reads it: A waits
  // for it (the lot is read locked) and subtracts from the balance it committed.
  Suite suite;
  suite.addLot("G", "10", "10");
  Connection other;
  other.connect(suite.params);
  Transaction pending(other);
  std::thread committer;
  Station a("01");
  a.rules.posting().setStatementHook(Before("select DESCRICAO, LOTE", [&] {
    Statement(other, pending, "update ESTLOTE set SALDOCORRENTE = 7, SALDOPREVISTO = 7 where LOTE = 'L1'").execute();
    committer = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      pending.commit();
    });
  }));
  Station::LossText two;
  two.quantity = "2";
  a.postLoss(two);
  committer.join();
  QCOMPARE(suite.balances(), QStringList({"5", "5"}));
  QCOMPARE(suite.shown(), Utf8List({kDone}));
  QCOMPARE(suite.movements().size(), std::size_t(1));
  QCOMPARE(QueryRows(suite.params, "select count(*) from PERDAS")[0][0], QString("1"));
}

void StockWriteDownTest::twoSuiteFoldersInOneProcess() {
  // Two workstations in one process, each over a suite folder of its own: each writes down
  // in its own database and writes its own trace file.
  Suite first;
  Suite second;
  first.addLot("G", "10", "10");
  second.addLot("G", "10", "10");
  const std::string database = ":C:\\kestroda\\dados\\kestroda.bd";
  Station a("01", database, first.folder.folder());
  Station b("02", database, second.folder.folder());
  a.postLoss({});
  Station::LossText two;
  two.quantity = "2";
  b.postLoss(two);
  QCOMPARE(first.balances(), QStringList({"9", "9"}));
  QCOMPARE(second.balances(), QStringList({"8", "8"}));
  QCOMPARE(first.trace().value(2), QString("Estacao....: 01"));
  QCOMPARE(second.trace().value(2), QString("Estacao....: 02"));
  QCOMPARE(first.trace().last(), QString("Baixa no estoque realizada com sucesso!"));
  QCOMPARE(second.trace().last(), QString("Baixa no estoque realizada com sucesso!"));
}

QTEST_GUILESS_MAIN(StockWriteDownTest)
#include "test_stock_write_down.moc"
