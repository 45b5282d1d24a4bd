// Writing cached changes back: key-only and all-columns WHERE clauses, maximum error
// counts, rows the server refuses, NULL-safe comparisons and exact decimals.
#include <QtTest>

#include "db/db_error.h"
#include "test_dataset_chain.h"

class DataSetApplyTest : public QObject {
  Q_OBJECT

 private slots:
  void refusedRowObeysMaxErrors_data();
  void refusedRowObeysMaxErrors();
  void keyOnlyWritesInsertUpdateDelete();
  void rowChangedMeanwhile_data();
  void rowChangedMeanwhile();
  void nullValuesAreMatchedWithIsNull();
  void writeThatWouldHitSeveralRowsIsUndone();
  void refusedChangeLeavesTheLog_data();
  void refusedChangeLeavesTheLog();
  void decimalsAreWrittenRoundedHalfAwayFromZero_data();
  void decimalsAreWrittenRoundedHalfAwayFromZero();
};

// Two new losses, the second with the key of a stored one: the server refuses it.
void DataSetApplyTest::refusedRowObeysMaxErrors_data() {
  QTest::addColumn<int>("maxErrors");
  QTest::addColumn<bool>("goodRowStored");
  QTest::addColumn<int>("pendingAfter");
  QTest::newRow("0: stop at the first error, apply nothing") << 0 << false << 1;
  QTest::newRow("-1: apply what can be applied") << -1 << true << 0;
}

void DataSetApplyTest::refusedRowObeysMaxErrors() {
  QFETCH(int, maxErrors);
  QFETCH(bool, goodRowStored);
  QFETCH(int, pendingAfter);
  Database db;
  db.addLoss("01", 1, 2024, 1, 1, "A");
  db.addLoss("01", 2, 2024, 1, 2, "B");
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  for (int code : {5, 2}) {
    chain.data.append();
    chain.data.fieldByName("ESTACAO").setText("01");
    chain.data.fieldByName("CODIGO").setInteger(code);
    chain.data.post();
  }
  QCOMPARE(chain.data.changeCount(), 2);
  QCOMPARE(chain.data.applyUpdates(maxErrors), 1);
  QCOMPARE(int(chain.data.lastApplyErrors().size()), 1);
  QCOMPARE(db.scalar("select count(*) from PERDAS where CODIGO = 5"), std::string(goodRowStored ? "1e0" : "0e0"));
  // The refused row leaves the log (the row not tried stays): it is the current one, held in
  // edit with what was typed, and giving it up drops it.
  QCOMPARE(chain.data.changeCount(), pendingAfter);
  QCOMPARE(chain.data.lastRefusedCurrent(), CachedDataSet::PendingChange::Insert);
  QCOMPARE(chain.data.state(), DataSetState::Edit);
  QCOMPARE(chain.data.fieldByName("CODIGO").asInteger(), int64_t(2));
  QCOMPARE(chain.data.recordCount(), 4);
  chain.data.cancel();
  QCOMPARE(chain.data.recordCount(), 3);
  QCOMPARE(chain.data.applyUpdates(maxErrors), 0);
  chain.data.refresh();
  QCOMPARE(chain.data.recordCount(), 3);
  QCOMPARE(db.scalar("select count(*) from PERDAS where CODIGO = 5"), std::string("1e0"));
}

void DataSetApplyTest::keyOnlyWritesInsertUpdateDelete() {
  Database db;
  db.addLoss("01", 1, 2024, 1, 1, "A");
  db.addLoss("01", 2, 2024, 1, 2, "B");
  db.addLoss("01", 3, 2024, 1, 3, "C");
  Chain chain(db.connection, kPerdasSelect, UpdateMode::KeyOnly, {"ESTACAO", "CODIGO"});
  chain.data.open();
  // Another user changes the lot of loss 1 meanwhile; our change of its justification
  // sets only that column, so both survive.
  db.connection.executeDirect("update PERDAS set LOTE = 'other' where CODIGO = 1");
  chain.data.edit();
  chain.data.fieldByName("Justificativa").setText("ours");
  chain.data.post();
  chain.data.next();
  chain.data.deleteRecord();  // loss 2
  chain.data.append();
  chain.data.fieldByName("Estacao").setText("02");
  chain.data.fieldByName("Codigo").setInteger(4);
  chain.data.fieldByName("Componente").setText("D");
  chain.data.post();
  // Inserted and edited before applying: still one insert, with its latest values.
  chain.data.edit();
  chain.data.fieldByName("Componente").setText("E");
  chain.data.post();
  QCOMPARE(chain.data.changeCount(), 3);
  QCOMPARE(chain.data.applyUpdates(0), 0);
  QCOMPARE(chain.data.changeCount(), 0);
  QCOMPARE(db.scalar("select LOTE || '/' || JUSTIFICATIVA from PERDAS where CODIGO = 1"), std::string("other/ours"));
  QCOMPARE(db.scalar("select count(*) from PERDAS where CODIGO = 2"), std::string("0e0"));
  QCOMPARE(db.scalar("select COMPONENTE from PERDAS where ESTACAO = '02' and CODIGO = 4"), std::string("E"));
  // Applied rows are plain fetched rows again: a further change writes only itself.
  chain.data.edit();
  chain.data.fieldByName("Componente").setText("F");
  chain.data.post();
  QCOMPARE(chain.data.applyUpdates(0), 0);
  QCOMPARE(db.scalar("select COMPONENTE from PERDAS where ESTACAO = '02' and CODIGO = 4"), std::string("F"));
  chain.data.refresh();
  QCOMPARE(chain.data.recordCount(), 3);
}

// Another user changes the row (or deletes it) between our fetch and our apply.
void DataSetApplyTest::rowChangedMeanwhile_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("meanwhile");
  QTest::addColumn<int>("errors");
  QTest::newRow("key only: another column changed") << int(UpdateMode::KeyOnly) << "update PERDAS set LOTE = 'x' where CODIGO = 1" << 0;
  QTest::newRow("all columns: another column changed") << int(UpdateMode::AllColumns) << "update PERDAS set LOTE = 'x' where CODIGO = 1" << 1;
  QTest::newRow("all columns: a null became a value") << int(UpdateMode::AllColumns) << "update PERDAS set MOTIVO = 'x' where CODIGO = 1" << 1;
  QTest::newRow("key only: row deleted") << int(UpdateMode::KeyOnly) << "delete from PERDAS where CODIGO = 1" << 1;
  QTest::newRow("all columns: nothing changed") << int(UpdateMode::AllColumns) << "update PERDAS set LOTE = 'x' where CODIGO = 2" << 0;
}

void DataSetApplyTest::rowChangedMeanwhile() {
  QFETCH(int, mode);
  QFETCH(QString, meanwhile);
  QFETCH(int, errors);
  Database db;
  db.addLoss("01", 1, 2024, 1, 1, "A");
  db.addLoss("01", 2, 2024, 1, 2, "B");
  Chain chain(db.connection, kPerdasSelect, UpdateMode(mode));
  chain.data.open();
  Connection other;
  other.connect(db.params);
  other.executeDirect(meanwhile.toStdString());
  chain.data.edit();
  chain.data.fieldByName("Justificativa").setText("ours");
  chain.data.post();
  QCOMPARE(chain.data.applyUpdates(-1), errors);
  QCOMPARE(chain.data.changeCount(), 0);  // a refused change leaves the log
  if (errors) {
    QCOMPARE(chain.data.lastApplyErrors().front(), std::string(kRecordChangedMessage));
    // What was typed stays in edit; posting it again is judged anew.
    QCOMPARE(chain.data.state(), DataSetState::Edit);
    QCOMPARE(chain.data.fieldByName("Justificativa").asText(), std::string("ours"));
    QCOMPARE(db.scalar("select count(*) from PERDAS where JUSTIFICATIVA = 'ours'"), std::string("0e0"));
  } else {
    QCOMPARE(db.scalar("select count(*) from PERDAS where JUSTIFICATIVA = 'ours' and CODIGO = 1"), std::string("1e0"));
  }
}

// A key column that is null (ESTLOTE's location) and an all-columns row holding a null.
void DataSetApplyTest::nullValuesAreMatchedWithIsNull() {
  Database db;
  db.connection.executeDirect("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, SALDOCORRENTE) values ('Comp', 'L1', 'F', 2)");
  db.connection.executeDirect("insert into ESTLOTE (DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, SALDOCORRENTE) values ('Comp', 'L1', 'F', 'Lab', 7)");
  Chain lots(db.connection, "select DESCRICAO, LOTE, FORNECEDOR, LABORATORIO, SALDOCORRENTE from ESTLOTE order by LABORATORIO",
             UpdateMode::KeyOnly, {"DESCRICAO", "LOTE", "FORNECEDOR", "LABORATORIO"});
  lots.data.open();
  QVERIFY(lots.data.fieldByName("LABORATORIO").isNull());
  lots.data.edit();
  lots.data.fieldByName("SALDOCORRENTE").setFloat(1.5);
  lots.data.post();
  QCOMPARE(lots.data.applyUpdates(0), 0);
  QCOMPARE(db.scalar("select SALDOCORRENTE from ESTLOTE where LABORATORIO is null"), std::string("150000000e-8"));
  QCOMPARE(db.scalar("select SALDOCORRENTE from ESTLOTE where LABORATORIO = 'Lab'"), std::string("700000000e-8"));

  db.connection.executeDirect("insert into TABLAB (LABORATORIO) values (null)");
  db.connection.executeDirect("insert into TABLAB (LABORATORIO) values ('Lab A')");
  Chain labs(db.connection, "select LABORATORIO from TABLAB order by LABORATORIO", UpdateMode::AllColumns);
  labs.data.open();
  QVERIFY(labs.data.fieldByName("Laboratorio").isNull());
  labs.data.deleteRecord();
  QCOMPARE(labs.data.applyUpdates(0), 0);
  QCOMPARE(db.scalar("select count(*) || '/' || count(LABORATORIO) from TABLAB"), std::string("1/1"));
}

// Two identical rows and an all-columns WHERE: the write is refused rather than changing both.
void DataSetApplyTest::writeThatWouldHitSeveralRowsIsUndone() {
  Database db;
  db.connection.executeDirect("insert into TABLAB (LABORATORIO) values ('Lab A')");
  db.connection.executeDirect("insert into TABLAB (LABORATORIO) values ('Lab A')");
  db.connection.executeDirect("insert into TABLAB (LABORATORIO) values ('Lab C')");
  Chain labs(db.connection, "select LABORATORIO from TABLAB order by LABORATORIO", UpdateMode::AllColumns);
  labs.data.open();
  labs.data.edit();
  labs.data.fieldByName("LABORATORIO").setText("Lab B");
  labs.data.post();
  labs.data.last();
  labs.data.edit();
  labs.data.fieldByName("LABORATORIO").setText("Lab D");
  labs.data.post();
  QCOMPARE(labs.data.applyUpdates(-1), 1);
  QCOMPARE(labs.data.changeCount(), 0);
  labs.data.first();  // the refused row, not the current one, shows what the server holds
  QCOMPARE(labs.data.fieldByName("LABORATORIO").asText(), std::string("Lab A"));
  QCOMPARE(db.scalar("select count(*) from TABLAB where LABORATORIO = 'Lab A'"), std::string("2e0"));
  QCOMPARE(db.scalar("select count(*) from TABLAB where LABORATORIO = 'Lab D'"), std::string("1e0"));
}

void DataSetApplyTest::refusedChangeLeavesTheLog_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("inTransaction");  // written inside a unit of work, then confirmed
  for (bool unit : {false, true})
    for (const char* kind : {"delete", "update", "insert"})
      QTest::newRow((std::string(kind) + (unit ? ", unit of work" : ", apply")).c_str()) << QString(kind) << unit;
}

// The server refuses a delete or an update of a row deleted meanwhile, or an insert of a
// key taken meanwhile: the change leaves the log on both ways of writing, a deleted row
// comes back, and the next change is written alone.
void DataSetApplyTest::refusedChangeLeavesTheLog() {
  QFETCH(QString, kind);
  QFETCH(bool, inTransaction);
  Database db;
  db.addLoss("01", 1, 2024, 1, 1, "A");
  db.addLoss("01", 2, 2024, 1, 2, "B");
  db.addLoss("01", 3, 2024, 1, 3, "C");
  Chain chain(db.connection, kPerdasSelect, UpdateMode::KeyOnly, {"ESTACAO", "CODIGO"});
  chain.data.open();
  chain.data.next();  // loss 2
  Connection other;
  other.connect(db.params);
  if (kind == "insert") {
    chain.data.append();
    chain.data.fieldByName("ESTACAO").setText("01");
    chain.data.fieldByName("CODIGO").setInteger(4);
    chain.data.fieldByName("COMPONENTE").setText("D");
    other.executeDirect("insert into PERDAS (ESTACAO, CODIGO) values ('01', 4)");
  } else {
    other.executeDirect("delete from PERDAS where CODIGO = 2");
    if (kind == "delete") {
      chain.data.deleteRecord();
    } else {
      chain.data.edit();
      chain.data.fieldByName("COMPONENTE").setText("X");
    }
  }
  const auto write = [&] {
    if (!inTransaction) return chain.data.applyUpdates(-1);
    Transaction transaction(db.connection);
    const CachedDataSet::WrittenChanges written = chain.data.writeChangesIn(db.connection, transaction, -1);
    transaction.commit();
    chain.data.confirmWritten(written);
    return int(chain.data.lastApplyErrors().size());
  };
  if (chain.data.state() != DataSetState::Browse) chain.data.post();
  QCOMPARE(write(), 1);
  QCOMPARE(chain.data.changeCount(), 0);
  if (kind == "delete") {
    QCOMPARE(chain.data.recordCount(), 3);
    QCOMPARE(chain.data.fieldByName("CODIGO").asInteger(), int64_t(3));  // the cursor stays on its row
    QVERIFY(chain.data.locate("CODIGO", {Value::MakeInt(2)}));
    QCOMPARE(chain.data.recNo(), 2);  // back at its place
  } else {
    QCOMPARE(chain.data.lastRefusedCurrent(),
             kind == "insert" ? CachedDataSet::PendingChange::Insert : CachedDataSet::PendingChange::Update);
    QCOMPARE(chain.data.state(), DataSetState::Edit);
    QCOMPARE(chain.data.fieldByName("COMPONENTE").asText(), std::string(kind == "insert" ? "D" : "X"));
    chain.data.cancel();
    QCOMPARE(chain.data.recordCount(), 3);
  }
  // The next change is written alone: the refused one is not run again.
  chain.data.first();
  chain.data.edit();
  chain.data.fieldByName("COMPONENTE").setText("Z");
  chain.data.post();
  QCOMPARE(write(), 0);
  QCOMPARE(db.scalar("select count(*) from PERDAS"), std::string(kind == "insert" ? "4e0" : "2e0"));
  QCOMPARE(db.scalar("select COMPONENTE from PERDAS where CODIGO = 1"), std::string("Z"));
}

void DataSetApplyTest::decimalsAreWrittenRoundedHalfAwayFromZero_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("stored");  // QUANTIDADE NUMERIC(15,8) on the server, as units e scale
  QTest::newRow("text, comma") << "text" << "1,5" << "150000000e-8";
  QTest::newRow("text, point") << "text" << "2.25" << "225000000e-8";
  QTest::newRow("text, half up") << "text" << "1,000000005" << "100000001e-8";
  QTest::newRow("text, negative half") << "text" << "-1,000000005" << "-100000001e-8";
  QTest::newRow("text, below half") << "text" << "0,0000000049" << "0e-8";
  QTest::newRow("decimal, half") << "decimal" << "2123456785" << "212345679e-8";
  QTest::newRow("decimal, negative half") << "decimal" << "-2123456785" << "-212345679e-8";
  QTest::newRow("float") << "float" << "1250" << "125000000000e-8";
  QTest::newRow("float, fraction") << "float" << "0.125" << "12500000e-8";
  QTest::newRow("large exact") << "text" << "9999999,99999999" << "999999999999999e-8";
}

void DataSetApplyTest::decimalsAreWrittenRoundedHalfAwayFromZero() {
  QFETCH(QString, how);
  QFETCH(QString, input);
  QFETCH(QString, stored);
  Database db;
  db.addLoss("01", 1, 2024, 1, 1, "A");
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  chain.data.edit();
  Field& quantity = chain.data.fieldByName("QUANTIDADE");
  if (how == "text") quantity.setText(input.toStdString());
  else if (how == "decimal") quantity.setDecimal(input.toLongLong(), 9);
  else quantity.setFloat(input.toDouble());
  chain.data.post();
  QCOMPARE(chain.data.applyUpdates(0), 0);
  QCOMPARE(QString::fromStdString(db.scalar("select QUANTIDADE from PERDAS")), stored);
}

QTEST_GUILESS_MAIN(DataSetApplyTest)
#include "test_dataset_apply.moc"
