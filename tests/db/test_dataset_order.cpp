// A list read in the order of plain columns holds its rows in exactly the order the engine
// gives for the same ORDER BY (rows with equal keys may come in any order): texts by
// WIN1252 byte value with trailing blanks ignored, NULL first ascending and last
// descending, numbers by value, timestamps by moment.
#include <QtTest>

#include <algorithm>
#include <map>
#include <random>

#include "db/select.h"
#include "db/sql_order.h"
#include "test_dataset_chain.h"

namespace {

const char* const kTable =
    "create table ORDEM (ID integer not null primary key, TXT varchar(60), CH char(6), NUM numeric(15,4), "
    "DBL double precision, QUANDO timestamp, DIA date)";

// Rows with ties, NULLs, trailing blanks, control and zero bytes and bytes 0x80-0xFF.
const char* const kRows[] = {
    "1, 'abc', 'abc', 1.5, 2.5, '2026-01-05 10:00:00', '2026-01-05'",
    "2, 'abc  ', 'abc ', 1.5, -1, '2026-01-05 10:00:00', '2026-01-04'",
    "3, null, null, null, null, null, null",
    "4, 'ab', 'ab', -3, 0, '2025-12-31 23:59:59', '2025-12-31'",
    "5, 'ab' || ascii_char(1), 'ab' || ascii_char(1), 10, 1e10, '2026-01-05 09:59:59', '2026-01-05'",
    "6, 'ab' || ascii_char(200), 'ab' || ascii_char(200), 2, -1e10, '1899-12-30 00:00:00', '1899-12-30'",
    "7, ascii_char(128) || 'x', ascii_char(128), 0.0001, 3, '2026-01-05 10:00:00', '2026-01-06'",
    "8, ascii_char(255), ascii_char(255), -0.0001, 3, null, '2026-01-05'",
    "9, ascii_char(233) || 'clair', ascii_char(233), null, null, '2026-01-05 10:00:00', null",
    "10, 'Zebra', 'Zebra', 1.5, 2.5, '2026-01-05 10:00:00.1234', '2026-01-05'",
    "11, 'zebra', 'zebra', 1.50, 2.5, '2026-01-05 10:00:00.1234', '2026-01-05'",
    "12, '', '', 0, 0, '2026-01-05 10:00:00', '2026-01-05'",
    "13, ' ', ' ', 0, 0, '2026-01-05 10:00:00', '2026-01-05'",
    // Long texts alike in their first 40 bytes.
    "14, 'Camomila extrato glicolico seco em frasco', 'Cam', 7, 7, '2026-01-05 10:00:00', '2026-01-05'",
    "15, 'Camomila extrato glicolico seco em frasco  ', 'Cam', 7, 7, '2026-01-05 10:00:00', '2026-01-05'",
    "16, 'Camomila extrato glicolico seco em frascos', 'Cam', 7, 7, '2026-01-05 10:00:00', '2026-01-05'",
    "17, 'Camomila extrato glicolico seco em frasc' || ascii_char(1), 'Cam', 7, 7, '2026-01-05 10:00:00', '2026-01-05'",
    "18, 'Camomila extrato glicolico seco em fras' || ascii_char(231) || 'o', 'Cam', 7, 7, '2026-01-05 10:00:00', '2026-01-05'",
    "20, 'Camomila extrato glicolico seco em frasco' || ascii_char(0), 'Cam', 7, 7, '2026-01-05 10:00:00', '2026-01-05'",
    "21, 'ab' || ascii_char(0) || ' ', 'ab' || ascii_char(0), 1, 1, '2026-01-05 10:00:00', '2026-01-05'",
    "22, 'ab ' || ascii_char(0), 'ab ' || ascii_char(0), 1, 1, '2026-01-05 10:00:00', '2026-01-05'",
    "19, 'abc', 'abc', 1.5, 2.5, '2026-01-05 10:00:00', '2026-01-05'",
};

// The key of a row as the engine compares it: texts without trailing blanks and then
// without trailing zero bytes (it pads the shorter one with those), "<null>" for NULL,
// numbers and moments as the driver reads them.
std::string KeyText(const Value& v) {
  switch (v.kind) {
    case Value::Null: return "<null>";
    case Value::Text: {
      std::string t = v.bytes;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      while (!t.empty() && t.back() == '\0') t.pop_back();
      return "t:" + t;
    }
    case Value::Scaled: return "n:" + std::to_string(Rescale(v.number, v.scale, -8));
    case Value::Double: return "d:" + std::to_string(v.real);
    default: return "w:" + std::to_string(v.when.days) + "." + std::to_string(v.when.ticks);
  }
}

struct Listed {
  std::vector<std::string> keys;       // per row, its key
  std::map<std::string, std::vector<int>> ids;  // per key, the ids of its rows (sorted)
};

Listed FromRows(const std::vector<std::vector<Value>>& rows, const std::vector<int>& keyColumns) {
  Listed listed;
  for (const std::vector<Value>& row : rows) {
    std::string key;
    for (int c : keyColumns) key += KeyText(row[std::size_t(c)]) + "|";
    listed.keys.push_back(key);
    listed.ids[key].push_back(int(row[0].number));
  }
  for (auto& [key, ids] : listed.ids) std::sort(ids.begin(), ids.end());
  return listed;
}

// The rows of `text` as the engine gives them.
std::vector<std::vector<Value>> EngineRows(Connection& connection, const std::string& text) {
  std::vector<std::vector<Value>> rows;
  Transaction t(connection);
  Statement s(connection, t, text);
  s.open();
  std::vector<Value> row;
  while (s.fetch(row)) rows.push_back(row);
  return rows;
}

// The rows of an open cached list, in its order.
std::vector<std::vector<Value>> CachedRows(CachedDataSet& data) {
  std::vector<std::vector<Value>> rows;
  for (int row = 0; row < data.recordCount(); ++row) {
    std::vector<Value> values;
    for (int field = 0; field < data.fieldCount(); ++field) values.push_back(data.valueAt(row, field));
    rows.push_back(values);
  }
  return rows;
}

}  // namespace

class DataSetOrderTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Database> db_;  // the table of rows every order reads

 private slots:
  void initTestCase() {
    db_ = std::make_unique<Database>();
    db_->connection.executeDirect(kTable);
    for (const char* row : kRows) db_->connection.executeDirect(std::string("insert into ORDEM values (") + row + ")");
    // The rows of the orders of many rows.
    db_->connection.executeDirect("create table MUITAS (ID integer not null primary key, TXT varchar(90), NUM integer, QUANDO timestamp)");
    const std::string prefixes[] = {"Camomila extrato glicolico ", "Camomila extrato glicolico seco em frasco de vidro ambar ",
                                    "Camomila ", "Ca", ""};
    std::mt19937 random(5);
    Transaction t(db_->connection);
    Statement insert(db_->connection, t, "insert into MUITAS values (?, ?, ?, ?)");
    for (int id = 1; id <= 3000; ++id) {
      std::string text = prefixes[random() % 5] + std::string(1, char('a' + random() % 3)) + std::to_string(random() % 40);
      if (random() % 7 == 0) text += "  ";
      if (random() % 11 == 0) text += char(0xE7);
      const Value txt = random() % 50 == 0 ? Value() : Value::MakeText(text);
      const Value num = random() % 40 == 0 ? Value() : Value::MakeInt(int64_t(random() % 5) - 2);
      const Value when = random() % 40 == 0 ? Value() : Value::MakeTimestamp({DaysFromCivil(2026, 1, 1 + int(random() % 3)), 0});
      insert.execute({Value::MakeInt(id), txt, num, when});
    }
    t.commit();
  }
  void cleanupTestCase() { db_.reset(); }

  void cacheOrderEqualsTheEngines_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("keyColumns");  // columns of "select *" the order compares
    QTest::newRow("varchar") << "TXT" << QList<int>{1};
    QTest::newRow("char") << "CH" << QList<int>{2};
    QTest::newRow("varchar descending") << "TXT DESC" << QList<int>{1};
    QTest::newRow("numeric then text") << "NUM, TXT" << QList<int>{3, 1};
    QTest::newRow("double descending then id") << "DBL desc, ID" << QList<int>{4, 0};
    QTest::newRow("timestamp then char") << "QUANDO, CH" << QList<int>{5, 2};
    QTest::newRow("date descending, text, numeric") << "DIA descending, TXT asc, NUM" << QList<int>{6, 1, 3};
    QTest::newRow("by position") << "2 DESC, 4" << QList<int>{1, 3};
    QTest::newRow("six keys") << "DIA, CH, TXT, NUM, DBL, QUANDO" << QList<int>{6, 2, 1, 3, 4, 5};
    // Orders the cache leaves to the engine come in the engine's order too.
    QTest::newRow("collation named") << "TXT collate WIN1252" << QList<int>{1};
    QTest::newRow("nulls last") << "TXT nulls last" << QList<int>{1};
    QTest::newRow("qualified") << "ORDEM.NUM desc, ORDEM.TXT" << QList<int>{3, 1};
  }

  void cacheOrderEqualsTheEngines() {
    QFETCH(QString, order);
    QFETCH(QList<int>, keyColumns);
    Database& db = *db_;
    const std::string text = "select ID, TXT, CH, NUM, DBL, QUANDO, DIA from ORDEM ORDER BY " + order.toStdString();
    const std::vector<std::vector<Value>> engineRows = EngineRows(db.connection, text);
    Chain chain(db.connection, text);
    chain.data.open();
    const std::vector<std::vector<Value>> cachedRows = CachedRows(chain.data);

    QCOMPARE(cachedRows.size(), engineRows.size());
    const std::vector<int> keys(keyColumns.begin(), keyColumns.end());
    const Listed engine = FromRows(engineRows, keys), cached = FromRows(cachedRows, keys);
    QCOMPARE(cached.keys, engine.keys);
    QVERIFY(cached.ids == engine.ids);
  }

  // Which texts the cache orders itself: the same rows without the ORDER BY, and every item
  // a plain column.
  void textWithoutItsOrder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unsorted");  // "-": the engine sorts
    QTest::newRow("names") << "select A, B from T order by A, B desc" << "select A, B from T ";
    QTest::newRow("positions") << "Select A from T Order By 1 ASC" << "Select A from T ";
    QTest::newRow("quoted") << "select \"a\" from T order by \"a\"" << "select \"a\" from T ";
    QTest::newRow("inner order only") << "select A from (select A from T order by A) order by A"
                                      << "select A from (select A from T order by A) ";
    QTest::newRow("no order") << "select A from T" << "-";
    QTest::newRow("first") << "select first 1 A from T order by A" << "-";
    QTest::newRow("skip") << "select skip 5 A from T order by A" << "-";
    QTest::newRow("rows") << "select A from T order by A rows 10" << "-";
    QTest::newRow("for update") << "select A from T order by A for update" << "-";
    QTest::newRow("union") << "select A from T union select A from U order by 1" << "-";
    QTest::newRow("qualified") << "select t.A from T t order by t.A" << "-";
    QTest::newRow("expression") << "select A from T order by upper(A)" << "-";
    QTest::newRow("collate") << "select A from T order by A collate WIN_PTBR" << "-";
    QTest::newRow("nulls") << "select A from T order by A nulls first" << "-";
    QTest::newRow("common table") << "with C as (select A from T) select A from C order by A" << "-";
  }

  void textWithoutItsOrder() {
    QFETCH(QString, text);
    QFETCH(QString, unsorted);
    const std::optional<std::string> result = WithoutFinalOrderBy(text.toStdString());
    QCOMPARE(result ? QString::fromStdString(*result) : QString("-"), unsorted);
  }

  // Thousands of rows whose keys tie in their first words, texts longer than the words of
  // their key that differ only after them, trailing blanks, NULLs and ties across several
  // keys: the cache's order is still the engine's.
  void manyRowsInTheEnginesOrder_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("keyColumns");  // columns of "select ID, TXT, NUM, QUANDO"
    QTest::newRow("text") << "TXT" << QList<int>{1};
    QTest::newRow("text descending") << "TXT desc" << QList<int>{1};
    QTest::newRow("moment, text") << "QUANDO, TXT" << QList<int>{3, 1};
    QTest::newRow("number descending, text") << "NUM desc, TXT" << QList<int>{2, 1};
    QTest::newRow("text, number") << "TXT, NUM desc" << QList<int>{1, 2};
    QTest::newRow("moment descending, number, text") << "QUANDO desc, NUM, TXT" << QList<int>{3, 2, 1};
  }

  void manyRowsInTheEnginesOrder() {
    QFETCH(QString, order);
    QFETCH(QList<int>, keyColumns);
    const std::string text = "select ID, TXT, NUM, QUANDO from MUITAS ORDER BY " + order.toStdString();
    const std::vector<std::vector<Value>> engineRows = EngineRows(db_->connection, text);
    Chain chain(db_->connection, text);
    chain.data.open();
    const std::vector<std::vector<Value>> cachedRows = CachedRows(chain.data);
    QCOMPARE(cachedRows.size(), std::size_t(3000));
    const std::vector<int> keys(keyColumns.begin(), keyColumns.end());
    const Listed engine = FromRows(engineRows, keys), cached = FromRows(cachedRows, keys);
    QCOMPARE(cached.keys, engine.keys);
    QVERIFY(cached.ids == engine.ids);
  }

  // A SELECT given as data: its text rendered as written, its order the key order, its
  // rows in the engine's order of that text.
  void selectGivenAsData_data() {
    QTest::addColumn<QString>("order");  // "name" or "name desc" or a position, by commas
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("keyColumns");
    const QString columns = "select ID, TXT, CH, NUM, DBL, QUANDO, DIA from ORDEM";
    QTest::newRow("one text") << "TXT" << columns + " ORDER BY TXT" << QList<int>{1};
    QTest::newRow("descending then number") << "DBL desc,ID" << columns + " ORDER BY DBL DESC, ID" << QList<int>{4, 0};
    QTest::newRow("position") << "3 desc,4" << columns + " ORDER BY 3 DESC, 4" << QList<int>{2, 3};
    QTest::newRow("no order") << "" << columns << QList<int>{};
  }

  void selectGivenAsData() {
    QFETCH(QString, order);
    QFETCH(QString, text);
    QFETCH(QList<int>, keyColumns);
    Select select{"ORDEM", "ID, TXT, CH, NUM, DBL, QUANDO, DIA", {}, {}, {}};
    for (const QString& item : order.split(',', Qt::SkipEmptyParts)) {
      const QStringList words = item.split(' ');
      OrderColumn column;
      if (words[0][0].isDigit()) column.position = words[0].toInt();
      else column.name = words[0].toStdString();
      column.descending = words.size() > 1;
      select.orderBy.push_back(column);
    }
    QCOMPARE(QString::fromStdString(select.text()), text);
    Database& db = *db_;
    Chain chain(db.connection, "select ID from ORDEM");
    chain.data.setSelect(select);
    QCOMPARE(QString::fromStdString(chain.data.commandText()), text);
    chain.data.open();
    QCOMPARE(chain.data.keyOrder().size(), select.orderBy.size());
    for (std::size_t i = 0; i < select.orderBy.size(); ++i) {
      QCOMPARE(chain.data.keyOrder()[i].name, select.orderBy[i].name);
      QCOMPARE(chain.data.keyOrder()[i].position, select.orderBy[i].position);
      QCOMPARE(chain.data.keyOrder()[i].descending, select.orderBy[i].descending);
    }
    if (keyColumns.isEmpty()) {
      QCOMPARE(chain.data.recordCount(), int(std::size(kRows)));
      return;
    }
    const std::vector<std::vector<Value>> engineRows = EngineRows(db.connection, text.toStdString());
    const std::vector<std::vector<Value>> cachedRows = CachedRows(chain.data);
    const std::vector<int> keys(keyColumns.begin(), keyColumns.end());
    QCOMPARE(FromRows(cachedRows, keys).keys, FromRows(engineRows, keys).keys);
  }

  // Whether a text column is ordered by byte value is asked of the catalogue once per
  // connection: a table made again with another collation is seen after a new connect.
  void byteOrderAnsweredOncePerConnection() {
    Database db;
    db.connection.executeDirect(
        "create table COLACAO (W varchar(10), P varchar(10) collate WIN_PTBR, U varchar(10) character set UTF8, "
        "O varchar(10) character set OCTETS)");
    db.connection.executeDirect("create view VCOLACAO as select W from COLACAO");
    Connection other;
    other.connect(db.params);
    auto answer = [&](Connection& c, const char* relation, const char* column) {
      Transaction t(c);
      return c.ordersTextByByte(t, relation, column);
    };
    QCOMPARE(answer(db.connection, "COLACAO", "W"), true);
    QCOMPARE(answer(db.connection, "COLACAO", "P"), false);
    QCOMPARE(answer(db.connection, "COLACAO", "U"), false);
    QCOMPARE(answer(db.connection, "COLACAO", "O"), false);
    QCOMPARE(answer(db.connection, "VCOLACAO", "W"), false);
    QCOMPARE(answer(db.connection, "COLACAO", "NENHUMA"), false);
    other.executeDirect("drop view VCOLACAO");
    other.executeDirect("drop table COLACAO");
    other.executeDirect("create table COLACAO (W varchar(10) collate WIN_PTBR, P varchar(10))");
    QCOMPARE(answer(db.connection, "COLACAO", "W"), true);  // as first answered
    QCOMPARE(answer(db.connection, "COLACAO", "P"), false);
    db.connection.connect(db.params);
    QCOMPARE(answer(db.connection, "COLACAO", "W"), false);
    QCOMPARE(answer(db.connection, "COLACAO", "P"), true);
  }

  // Texts ending in a blank stand in the engine's order, which a plain comparison of their
  // bytes does not share ("ab " before "ab" + byte 1): a search on such a list, read here
  // or apart, still lands on the row of the text searched.
  void searchOnTextsEndingInBlanks_data() {
    QTest::addColumn<bool>("apart");
    QTest::newRow("read here") << false;
    QTest::newRow("read apart") << true;
  }

  void searchOnTextsEndingInBlanks() {
    QFETCH(bool, apart);
    Database db;
    db.connection.executeDirect("create table PAD (ID integer, TXT varchar(10))");
    db.connection.executeDirect("insert into PAD values (1, 'ab ')");
    db.connection.executeDirect("insert into PAD values (2, 'ab' || ascii_char(1))");
    db.connection.executeDirect("insert into PAD values (3, 'ac')");
    db.connection.executeDirect("insert into PAD values (4, 'aa')");
    Chain chain(db.connection, "select ID, TXT from PAD order by TXT");
    if (apart) {
      std::unique_ptr<CachedDataSet::Fetched> rows = CachedDataSet::fetchApart(db.connection, chain.data.snapshot());
      chain.data.reopenFetched(*rows);
    } else {
      chain.data.open();
    }
    chain.data.findNearest({Value::MakeText(std::string("ab\x01"))});
    QCOMPARE(chain.data.fieldByName("ID").asText(), std::string("2"));
    chain.data.findNearest({Value::MakeText("ab ")});
    QCOMPARE(chain.data.fieldByName("ID").asText(), std::string("1"));
  }

  // The first row is current after the open, and a nearest-key search in the cache's
  // order lands where the engine's order puts the key.
  void sortedListKeepsItsEventsAndSearches() {
    Database db;
    db.addLoss("01", 1, 2026, 1, 7, "Ureia");
    db.addLoss("01", 2, 2026, 1, 5, "Lactose");
    db.addLoss("01", 3, 2026, 1, 5, "Cafeina");
    db.addLoss("01", 4, 2026, 1, 6, "");
    Chain chain(db.connection, kPerdasSelect);
    QStringList seen;
    chain.data.afterScroll = [&](CachedDataSet& d) { seen << QString::fromStdString(d.fieldByName("Codigo").asText()); };
    chain.data.open();
    QCOMPARE(seen, QStringList{"3"});
    QCOMPARE(chain.data.recNo(), 1);
    chain.data.findNearest({Value::MakeTimestamp({DaysFromCivil(2026, 1, 6), 0})});
    QCOMPARE(chain.data.fieldByName("Codigo").asText(), std::string("4"));  // NULL component first on its day
    chain.data.findNearest({Value::MakeTimestamp({DaysFromCivil(2026, 1, 5), 0}), Value::MakeText("D")});
    QCOMPARE(chain.data.fieldByName("Codigo").asText(), std::string("2"));
  }
};

QTEST_GUILESS_MAIN(DataSetOrderTest)
#include "test_dataset_order.moc"
