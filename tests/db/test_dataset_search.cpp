// Positioning a cached dataset: the key order read from ORDER BY, find-nearest, find-key,
// locate, the end flags, and refresh keeping the current row.
#include <QtTest>

#include "db/db_error.h"
#include "db/sql_order.h"
#include "test_dataset_chain.h"

namespace {

// Five losses. In CP1252 byte order 'B' < 'Z' < 'a' < '\xC1' (Á); NULL comes first.
//   code 1: 01/01/24 "B\xE1rio"   supplier "Zeta"
//   code 2: 01/01/24 "\xC1" "cido" supplier "alfa"
//   code 3: 05/01/24 "Zinco"     supplier "Beta"
//   code 4: 05/01/24 null        supplier null
//   code 5: 10/01/24 "abacate"   supplier "Beta"
void AddFiveLosses(Database& db) {
  db.addLoss("01", 1, 2024, 1, 1, "B\xE1rio", "Zeta");
  db.addLoss("01", 2, 2024, 1, 1, "\xC1" "cido", "alfa");
  db.addLoss("01", 3, 2024, 1, 5, "Zinco", "Beta");
  db.addLoss("01", 4, 2024, 1, 5, "", "");
  db.addLoss("01", 5, 2024, 1, 10, "abacate", "Beta");
}

std::vector<Value> Texts(const QList<QByteArray>& texts) {
  std::vector<Value> values;
  for (const QByteArray& t : texts) values.push_back(Value::MakeText(t.toStdString()));
  return values;
}

}  // namespace

class DataSetSearchTest : public QObject {
  Q_OBJECT

 private slots:
  void readsOrderByAndFrom_data();
  void readsOrderByAndFrom();
  void findNearestLandsOnFirstKeyAtOrAfter_data();
  void findNearestLandsOnFirstKeyAtOrAfter();
  void findNearestAfterChangesPutRowsOutOfOrder();
  void findKeyAndLocate();
  void walksWithEofAndBof();
  void refreshStaysOnTheCurrentRow();
};

void DataSetSearchTest::readsOrderByAndFrom_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QString>("order");  // name or #position, "desc" marked, '?' for an expression
  QTest::addColumn<QString>("table");
  QTest::newRow("loss list") << QString::fromStdString(kPerdasSelect) << "DATA,COMPONENTE" << "PERDAS";
  QTest::newRow("lower case, qualified, descending, position")
      << "select p.a, b from PERDAS p order by p.Data desc, 2" << "DATA desc,#2" << "PERDAS";
  QTest::newRow("last movement") << "select FIRST 1 CODMOVEST from MOVEST ORDER BY CODMOVEST DESC" << "CODMOVEST desc" << "MOVEST";
  QTest::newRow("no order") << "select * from COMPONEN where COMPONENTE = 'x'" << "" << "COMPONEN";
  QTest::newRow("words inside a quoted value") << "select * from TABLAB where LABORATORIO = 'a order by b from c'" << ""
                                               << "TABLAB";
  QTest::newRow("inner select") << "select * from (select X from T order by X) order by Y" << "Y" << "";
  QTest::newRow("expression") << "select NOME from FORNECED order by upper(NOME), CODIGO" << "?,CODIGO" << "FORNECED";
  QTest::newRow("aggregate") << "Select Max(CODIGO) as MAXCOD from PERDAS" << "" << "PERDAS";
  QTest::newRow("quoted table") << "select * from \"Mixed\" order by \"Col\"" << "Col" << "Mixed";
  QTest::newRow("collate and nulls") << "select * from T order by NOME collate PT_BR asc nulls last" << "NOME" << "T";
}

void DataSetSearchTest::readsOrderByAndFrom() {
  QFETCH(QString, sql);
  QFETCH(QString, order);
  QFETCH(QString, table);
  QStringList got;
  for (const OrderColumn& c : OrderByColumns(sql.toStdString())) {
    QString item = c.position ? QString("#%1").arg(c.position) : c.name.empty() ? "?" : QString::fromStdString(c.name);
    if (c.descending) item += " desc";
    got << item;
  }
  QCOMPARE(got.join(','), order);
  QCOMPARE(QString::fromStdString(FromTable(sql.toStdString())), table);
}

void DataSetSearchTest::findNearestLandsOnFirstKeyAtOrAfter_data() {
  QTest::addColumn<QString>("order");
  QTest::addColumn<QList<QByteArray>>("key");
  QTest::addColumn<int>("code");  // CODIGO of the row reached
  using K = QList<QByteArray>;
  // Date order: 1, 2, 4, 3, 5.
  QTest::newRow("date: equal, first of the day") << "DATA, COMPONENTE" << K{"01/01/24", ""} << 1;
  QTest::newRow("date: equal, null component first") << "DATA, COMPONENTE" << K{"05/01/24", ""} << 4;
  QTest::newRow("date: equal pair") << "DATA, COMPONENTE" << K{"05/01/24", "Zinco"} << 3;
  QTest::newRow("date: between two days") << "DATA, COMPONENTE" << K{"03/01/24", ""} << 4;
  QTest::newRow("date: before every row") << "DATA, COMPONENTE" << K{"01/01/20", ""} << 1;
  QTest::newRow("date: after every row") << "DATA, COMPONENTE" << K{"11/01/24", ""} << 5;
  QTest::newRow("date: text between names") << "DATA, COMPONENTE" << K{"01/01/24", "C"} << 2;
  QTest::newRow("date only") << "DATA, COMPONENTE" << K{"05/01/24"} << 4;
  // Component order: 4 (null), 1, 3, 5, 2.
  QTest::newRow("component: typed beginning") << "COMPONENTE" << K{"B\xE1"} << 1;
  QTest::newRow("component: between") << "COMPONENTE" << K{"C"} << 3;
  QTest::newRow("component: lower case after upper case") << "COMPONENTE" << K{"a"} << 5;
  QTest::newRow("component: accented after plain") << "COMPONENTE" << K{"b"} << 2;
  QTest::newRow("component: past the end") << "COMPONENTE" << K{"\xFF"} << 2;
  QTest::newRow("component: empty text") << "COMPONENTE" << K{""} << 4;
  // Supplier order: 4 (null), 3 and 5 ("Beta"), 1, 2.
  QTest::newRow("supplier: between") << "FORNECEDOR" << K{"Bf"} << 1;
  QTest::newRow("supplier: equal") << "FORNECEDOR" << K{"Zeta"} << 1;
  QTest::newRow("supplier: past the end") << "FORNECEDOR" << K{"b"} << 2;
}

void DataSetSearchTest::findNearestLandsOnFirstKeyAtOrAfter() {
  QFETCH(QString, order);
  QFETCH(QList<QByteArray>, key);
  QFETCH(int, code);
  Database db;
  AddFiveLosses(db);
  Chain chain(db.connection, PerdasOrderedBy(order.toStdString()));
  chain.data.open();
  chain.data.findNearest(Texts(key));
  QCOMPARE(int(chain.data.fieldByName("Codigo").asInteger()), code);
}

// An edited key leaves the cache out of order until the next refresh: the search still finds
// the smallest key at or after the one given, and else the largest.
void DataSetSearchTest::findNearestAfterChangesPutRowsOutOfOrder() {
  Database db;
  AddFiveLosses(db);
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  chain.data.last();
  chain.data.edit();
  chain.data.fieldByName("DATA").setText("01/01/20");
  chain.data.post();
  chain.data.first();
  chain.data.findNearest(Texts({"01/01/19"}));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(5));
  chain.data.findNearest(Texts({"11/01/24"}));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(3));
  chain.data.findNearest(Texts({"01/01/24", "C"}));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(2));
  // A date with a time is searched as that moment: past the losses of 01/01/24 at midnight.
  chain.data.findNearest({Value::MakeTimestamp({DaysFromCivil(2024, 1, 1), TicksFromTime(0, 0, 1)})});
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(4));
}

void DataSetSearchTest::findKeyAndLocate() {
  Database db;
  AddFiveLosses(db);
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  QVERIFY(chain.data.findKey(Texts({"05/01/24", "Zinco"})));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(3));
  QVERIFY(chain.data.findKey(Texts({"05/01/24"})));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(4));
  QVERIFY(!chain.data.findKey(Texts({"06/01/24"})));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(4));  // not found: the cursor stays

  QVERIFY(chain.data.locate("Componente", Texts({"zinco"}), {true, false}));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(3));
  QVERIFY(!chain.data.locate("Componente", Texts({"zinco"})));
  QVERIFY(chain.data.locate("componente", Texts({"AB"}), {true, true}));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(5));
  QVERIFY(chain.data.locate("Componente", Texts({"\xC1" "c"}), {false, true}));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(2));
  QVERIFY(chain.data.locate("Fornecedor;Codigo", {Value::MakeText("Beta"), Value::MakeText("5")}));
  QCOMPARE(chain.data.recNo(), 5);
  QVERIFY(chain.data.locate("Fornecedor", {Value()}));
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(4));

  // A list without ORDER BY has no key order to search.
  Chain labs(db.connection, "select LABORATORIO from TABLAB");
  labs.data.open();
  QVERIFY_THROWS_EXCEPTION(DbError, labs.data.findNearest(Texts({"x"})));
}

void DataSetSearchTest::walksWithEofAndBof() {
  Database db;
  AddFiveLosses(db);
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  QVERIFY(chain.data.bof() && !chain.data.eof());
  QList<int> codes;
  while (!chain.data.eof()) {
    codes << int(chain.data.fieldByName("CODIGO").asInteger());
    chain.data.next();
  }
  QCOMPARE(codes, (QList<int>{1, 2, 4, 3, 5}));
  QCOMPARE(chain.data.recNo(), 5);
  chain.data.prior();
  QVERIFY(!chain.data.eof() && !chain.data.bof());
  chain.data.moveBy(-10);
  QVERIFY(chain.data.bof());
  QCOMPARE(chain.data.recNo(), 1);
  chain.data.last();
  QVERIFY(chain.data.eof());
}

// Losses registered meanwhile elsewhere show up; the current loss stays current by its key.
void DataSetSearchTest::refreshStaysOnTheCurrentRow() {
  Database db;
  AddFiveLosses(db);
  Chain chain(db.connection, kPerdasSelect, UpdateMode::KeyOnly, {"ESTACAO", "CODIGO"});
  chain.data.open();
  QVERIFY(chain.data.locate("CODIGO", {Value::MakeInt(3)}));
  QCOMPARE(chain.data.recNo(), 4);
  Connection other;
  other.connect(db.params);
  other.executeDirect("insert into PERDAS (ESTACAO, CODIGO, DATA) values ('02', 6, '2023-12-31')");
  chain.data.refresh();
  QCOMPARE(chain.data.recordCount(), 6);
  QCOMPARE(chain.data.recNo(), 5);
  QCOMPARE(chain.data.fieldByName("CODIGO").asInteger(), int64_t(3));
  // Losses of the same date and component come in around it: it stays current among them.
  for (int code = 7; code <= 9; ++code)
    other.executeDirect("insert into PERDAS (ESTACAO, CODIGO, DATA, COMPONENTE) values ('02', " + std::to_string(code) +
                        ", '2024-01-05', 'Zinco')");
  chain.data.refresh();
  QCOMPARE(chain.data.fieldByName("CODIGO").asInteger(), int64_t(3));
  QCOMPARE(chain.data.fieldByName("ESTACAO").asText(), std::string("01"));
  // Its date changed elsewhere: it is found at its new place.
  other.executeDirect("update PERDAS set DATA = '2024-02-01' where ESTACAO = '01' and CODIGO = 3");
  chain.data.refresh();
  QCOMPARE(chain.data.recNo(), chain.data.recordCount());
  QCOMPARE(chain.data.fieldByName("CODIGO").asInteger(), int64_t(3));
  other.executeDirect("update PERDAS set DATA = '2024-01-05' where ESTACAO = '01' and CODIGO = 3");
  other.executeDirect("delete from PERDAS where ESTACAO = '02' and CODIGO between 7 and 9");
  chain.data.refresh();
  QCOMPARE(chain.data.recNo(), 5);
  // The current row deleted elsewhere: the cursor stays at the same place.
  other.executeDirect("delete from PERDAS where CODIGO = 3");
  chain.data.refresh();
  QCOMPARE(chain.data.recNo(), 5);
  QCOMPARE(chain.data.fieldByName("CODIGO").asInteger(), int64_t(5));
}

QTEST_GUILESS_MAIN(DataSetSearchTest)
#include "test_dataset_search.moc"
