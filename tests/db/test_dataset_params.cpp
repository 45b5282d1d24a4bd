// Values bound to the '?' markers of a dataset's SELECT: a user's text reaches the query
// as it stands, whatever quotes and bytes it holds.
#include <QtTest>

#include "db/cached_dataset.h"
#include "db/connection.h"
#include "db/db_error.h"
#include "db/provider.h"
#include "db/sql_dataset.h"
#include "support/fixtures.h"

namespace {

// Every byte from 0x80 to 0xFF, after an apostrophe that would end a quoted literal.
std::string HighBytesWithApostrophe() {
  std::string text = "D'Ouro ";
  for (int b = 0x80; b <= 0xFF; ++b) text += char(b);
  return text;
}

// A table of names and a chain over it (SQL dataset -> provider -> cached dataset).
struct NamesChain {
  TempSuite suite;
  Connection connection;
  SqlDataSet sql{"SQLDS_Names", &connection};
  Provider provider{"DSP_Names", sql, UpdateMode::KeyOnly, {"ID"}};
  CachedDataSet data{"Names"};

  NamesChain() {
    connection.connect(suite.createMainDatabase());
    connection.executeDirect("create table NOMES (ID integer not null primary key, NOME varchar(200))");
    const std::vector<std::string> names = {"D", "D'Ouro", HighBytesWithApostrophe(), "D'Ouro \x80"};
    for (std::size_t i = 0; i < names.size(); ++i)
      connection.executeDirect("insert into NOMES (ID, NOME) values (?, ?)",
                               {Value::MakeInt(int64_t(i) + 1), Value::MakeText(names[i])});
    data.setProvider(&provider);
  }

  std::vector<int64_t> ids() {
    std::vector<int64_t> found;
    for (data.first(); !data.eof(); data.next()) found.push_back(data.fieldByName("ID").asInteger());
    return found;
  }
};

}  // namespace

class DataSetParamsTest : public QObject {
  Q_OBJECT

 private slots:
  void findsTheRowOfABoundText();
  void bindsSeveralValuesInOrder();
  void aNewTextComesWithItsOwnValues();
  void parametersAreRefusedWhileTheDatasetIsOpen();
  void aMissingValueLeavesTheDatasetClosed();
};

void DataSetParamsTest::findsTheRowOfABoundText() {
  NamesChain chain;
  chain.sql.setCommandText("select ID, NOME from NOMES where NOME = ? order by ID");
  chain.sql.setParams({Value::MakeText(HighBytesWithApostrophe())});
  chain.data.open();
  QCOMPARE(chain.data.recordCount(), 1);
  QCOMPARE(chain.data.fieldByName("ID").asInteger(), int64_t(3));
  QCOMPARE(chain.data.fieldByName("NOME").asText(), HighBytesWithApostrophe());
}

void DataSetParamsTest::bindsSeveralValuesInOrder() {
  NamesChain chain;
  chain.sql.setCommandText("select ID from NOMES where NOME starting with ? and ID > ? order by ID");
  chain.sql.setParams({Value::MakeText("D'Ouro"), Value::MakeInt(2)});
  chain.data.open();
  QCOMPARE(chain.ids(), (std::vector<int64_t>{3, 4}));
}

void DataSetParamsTest::aNewTextComesWithItsOwnValues() {
  NamesChain chain;
  chain.sql.setCommandText("select ID from NOMES where NOME = ? order by ID", {Value::MakeText("D'Ouro")});
  chain.data.open();
  QCOMPARE(chain.ids(), (std::vector<int64_t>{2}));

  // A refresh reads with the same values.
  chain.connection.executeDirect("insert into NOMES (ID, NOME) values (5, 'D''Ouro')");
  chain.data.refresh();
  QCOMPARE(chain.ids(), (std::vector<int64_t>{2, 5}));

  // Closed, the same text reads with the values given next.
  chain.data.close();
  chain.sql.setParams({Value::MakeText("D")});
  chain.data.open();
  QCOMPARE(chain.ids(), (std::vector<int64_t>{1}));

  // Another text, with the values in it, is not given those of the text before (a text
  // without markers would refuse them).
  chain.data.close();
  chain.data.setCommandText("select ID from NOMES where NOME = 'D' order by ID");
  QVERIFY(chain.sql.params().empty());
  chain.data.open();
  QCOMPARE(chain.ids(), (std::vector<int64_t>{1}));
}

void DataSetParamsTest::parametersAreRefusedWhileTheDatasetIsOpen() {
  NamesChain chain;
  chain.sql.setCommandText("select ID from NOMES where NOME = ? order by ID");
  chain.sql.setParams({Value::MakeText("D")});
  chain.data.open();
  QVERIFY_THROWS_EXCEPTION(DbError, chain.sql.setParams({Value::MakeText("D'Ouro")}));
  QCOMPARE(chain.sql.params().front().bytes, std::string("D"));
  chain.data.close();
  chain.sql.setParams({});
  QVERIFY(chain.sql.params().empty());
}

void DataSetParamsTest::aMissingValueLeavesTheDatasetClosed() {
  NamesChain chain;
  chain.sql.setCommandText("select ID from NOMES where NOME = ? and ID = ?");
  chain.sql.setParams({Value::MakeText("D")});
  QVERIFY_THROWS_EXCEPTION(DbError, chain.data.open());
  QVERIFY(!chain.data.active());
}

QTEST_GUILESS_MAIN(DataSetParamsTest)
#include "test_dataset_params.moc"
