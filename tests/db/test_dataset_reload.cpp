// A list closed and read again reuses the storage of its old rows: what it shows must be
// the new rows exactly, whatever the old ones held in the same places.
#include <QtTest>

#include "test_dataset_chain.h"

class DataSetReloadTest : public QObject {
  Q_OBJECT

 private slots:
  void reopenedListShowsOnlyTheNewValues() {
    Database db;
    db.addLoss("01", 1, 2026, 1, 5, "Cloridrato de fluoxetina manipulada em capsulas", "Fornecedor de nome longo Ltda");
    db.addLoss("01", 2, 2026, 1, 6, "Cafeina anidra", "Quimifarma");
    Chain chain(db.connection, kPerdasSelect);
    chain.data.open();
    chain.data.close();

    // The rows change places and shapes: shorter texts, a null where a text was, a new row.
    db.connection.executeDirect("update PERDAS set COMPONENTE = 'Ureia', FORNECEDOR = null where CODIGO = 1");
    db.connection.executeDirect("update PERDAS set QUANTIDADE = 2.5 where CODIGO = 2");
    db.addLoss("02", 3, 2026, 1, 7, "Lactose", "F");
    chain.data.open();

    QCOMPARE(chain.data.recordCount(), 3);
    const std::vector<std::vector<std::string>> expected = {
        {"1", "Ureia", "", "1"}, {"2", "Cafeina anidra", "Quimifarma", "2,5"}, {"3", "Lactose", "F", "1"}};
    for (int row = 0; row < 3; ++row) {
      chain.data.setRecNo(row + 1);
      QCOMPARE(chain.data.fieldByName("Codigo").asText(), expected[row][0]);
      QCOMPARE(chain.data.fieldByName("Componente").asText(), expected[row][1]);
      QCOMPARE(chain.data.fieldByName("Fornecedor").isNull(), expected[row][2].empty());
      QCOMPARE(chain.data.fieldByName("Fornecedor").asText(), expected[row][2]);
      QCOMPARE(chain.data.fieldByName("Quantidade").asText(), expected[row][3]);
    }
  }
};

QTEST_GUILESS_MAIN(DataSetReloadTest)
#include "test_dataset_reload.moc"
