// The grid over a cached dataset: rows and columns from the dataset, the current row in
// step both ways, inserts and deletes shown as they happen, cells written through fields.
#include <QHeaderView>
#include <QtTest>

#include "platform/messages.h"
#include "support/recording_sink.h"
#include "test_widgets_chain.h"
#include "ui/widgets/db_grid.h"

class GridModelTest : public QObject {
  Q_OBJECT

  // Five locations, "Lab A" to "Lab E", in a grid that is shown.
  struct Fixture {
    // The locations are added out of order, yet the cells checked below read them sorted: row 0 is
    // "Lab A" and row 4 is "Lab E".
    WidgetDatabase db;
    std::unique_ptr<WidgetChain> chain;
    DBGrid grid;
    Fixture() {
      for (const char* name : {"Lab C", "Lab A", "Lab E", "Lab B", "Lab D"}) db.addLocation(name);
      chain = std::make_unique<WidgetChain>(db.connection, kLocationsSelect);
      grid.setDataSource(&chain->source);
      grid.setColumns({{"Laboratorio", " Local", 120}});
      grid.resize(300, 300);
      grid.show();
      // The dataset is opened only after the grid is attached and shown, and the first check then
      // finds row 0 selected.
      chain->data.open();
    }
    // Detaches the grid while the chain and its source still exist, since members are destroyed
    // only after this body runs.
    ~Fixture() { grid.setDataSource(nullptr); }
    QString cell(int row) const { return grid.model()->index(row, 0).data().toString(); }
    // Returns -1 when no row is selected and also when more than one is, so a closed dataset reads
    // as -1.
    int selectedRow() const {
      const QModelIndexList rows = grid.selectionModel()->selectedRows();
      return rows.size() == 1 ? rows.first().row() : -1;
    }
  };

 private slots:
  void showsTheRowsWithTheColumnsGiven() {
    Fixture f;
    QAbstractItemModel* model = f.grid.model();
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->columnCount(), 1);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" Local"));
    QCOMPARE(f.grid.horizontalHeader()->sectionSize(0), 120);
    QCOMPARE(f.cell(0), QStringLiteral("Lab A"));
    QCOMPARE(f.cell(4), QStringLiteral("Lab E"));
    QCOMPARE(f.selectedRow(), 0);

    // Without columns: every field, titled with its name.
    f.grid.setColumns({});
    // There is still one column, since the select yields only LABORATORIO, and the header falls
    // back to the field name.
    QCOMPARE(model->columnCount(), 1);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("LABORATORIO"));

    // Closing the dataset empties the model and clears the selection.
    f.chain->data.close();
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(f.selectedRow(), -1);
  }

  void followsTheDatasetBothWays() {
    Fixture f;
    // Grid rows count from 0 and recNo counts from 1: two next() calls from record 1 reach record
    // 3, shown as row 2.
    f.chain->data.next();
    f.chain->data.next();
    QCOMPARE(f.grid.currentIndex().row(), 2);
    QCOMPARE(f.selectedRow(), 2);

    // A click on a row moves the dataset there; so do the arrow keys.
    const QRect row4 = f.grid.visualRect(f.grid.model()->index(3, 0));
    // Row 3 is record 4; Up then goes back to record 3, row 2.
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, row4.center());
    QCOMPARE(f.chain->data.recNo(), 4);
    QCOMPARE(f.selectedRow(), 3);
    QTest::keyClick(&f.grid, Qt::Key_Up);
    QCOMPARE(f.chain->data.recNo(), 3);
    QCOMPARE(f.selectedRow(), 2);
  }

  void aRefusedMoveKeepsTheGridOnTheDatasetRow() {
    Fixture f;
    ScopedRecorder messages;
    // Every move is refused, so the click must leave the dataset on record 1.
    f.chain->data.beforeScroll = [](CachedDataSet&) { throw std::runtime_error("Registro incompleto."); };
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, f.grid.visualRect(f.grid.model()->index(3, 0)).center());
    QCOMPARE(messages.shown, std::vector<std::string>{"Registro incompleto."});
    // The refusal reaches the recorder as a shown message instead of escaping the click.
    QCOMPARE(f.chain->data.recNo(), 1);
    QTRY_COMPARE(f.selectedRow(), 0);  // put back once the click is over
    QCOMPARE(f.grid.currentIndex().row(), 0);
  }

  void insertAndDeleteShowAsTheyHappen() {
    Fixture f;
    // Record 3 is "Lab C" at row 2; insert() puts the blank row there and pushes "Lab C" down to
    // row 3, six rows in all.
    f.chain->data.setRecNo(3);
    f.chain->data.insert();
    QCOMPARE(f.grid.model()->rowCount(), 6);
    QCOMPARE(f.cell(2), QString());
    QCOMPARE(f.cell(3), QStringLiteral("Lab C"));
    QCOMPARE(f.selectedRow(), 2);

    // The cell shows the field's text before post and keeps it on the same row after post.
    f.chain->data.fieldByName("LABORATORIO").setText("Lab Novo");
    QCOMPARE(f.cell(2), QStringLiteral("Lab Novo"));
    f.chain->data.post();
    QCOMPARE(f.cell(2), QStringLiteral("Lab Novo"));

    // The rows now run A, B, Novo, C, D, E; deleting the last one removes "Lab E" and leaves "Lab
    // D" at row 4, selected.
    f.chain->data.last();
    f.chain->data.deleteRecord();
    QCOMPARE(f.grid.model()->rowCount(), 5);
    QCOMPARE(f.cell(4), QStringLiteral("Lab D"));
    QCOMPARE(f.selectedRow(), 4);

    // A new record left untouched goes when another row is clicked; the click lands on the
    // row that was under the mouse.
    f.chain->data.first();
    f.chain->data.insert();
    QCOMPARE(f.grid.model()->rowCount(), 6);
    // The rows are blank, A, B, Novo, C, D, so the click at row 3 hits "Lab Novo"; dropping the
    // blank row then moves it up to row 2.
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, f.grid.visualRect(f.grid.model()->index(3, 0)).center());
    QCOMPARE(f.grid.model()->rowCount(), 5);
    QCOMPARE(f.chain->data.fieldByName("LABORATORIO").asText(), std::string("Lab Novo"));
    QTRY_COMPARE(f.selectedRow(), 2);
  }

  void aCellTypedIntoIsWrittenThroughTheField() {
    Fixture f;
    // Writing row 1 first moves the dataset to record 2 and puts it in Edit; the field stores the
    // Windows-1252 bytes, with ç as 0xE7 and ã as 0xE3.
    QVERIFY(f.grid.model()->setData(f.grid.model()->index(1, 0), QStringLiteral("Lab Ação")));
    QCOMPARE(f.chain->data.recNo(), 2);
    QVERIFY(f.chain->data.state() == DataSetState::Edit);
    QCOMPARE(f.chain->data.fieldByName("LABORATORIO").asText(), std::string("Lab A\xE7\xE3o"));

    f.grid.setReadOnly(true);
    // A read-only grid reports its cells as not editable and refuses setData.
    QVERIFY(!(f.grid.model()->flags(f.grid.model()->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!f.grid.model()->setData(f.grid.model()->index(0, 0), QStringLiteral("x")));
  }

  void enterIsLeftToTheWindowUnlessAHandlerTakesIt() {
    Fixture f;
    int enters = 0;
    // Setting *swallow marks Return as taken by the handler, and the grid then leaves the dataset
    // where it is.
    QObject::connect(&f.grid, &DBGrid::keyPressed, [&](QKeyEvent* event, bool* swallow) {
      if (event->key() == Qt::Key_Return) {
        ++enters;
        *swallow = true;
      }
    });
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&f.grid, &enter);
    QCOMPARE(enters, 1);
    // The event comes back accepted and the dataset stays on record 1, so Enter did not move the
    // row.
    QVERIFY(enter.isAccepted());
    QCOMPARE(f.chain->data.recNo(), 1);
  }
};

QTEST_MAIN(GridModelTest)
#include "test_grid_model.moc"
