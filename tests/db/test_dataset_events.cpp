// The order in which a cached dataset raises its events, and handlers that run operations
// on the same dataset, over a real embedded database.
#include <QtTest>

#include "db/db_error.h"
#include "test_dataset_chain.h"

namespace {

// Three losses in date order: code 1 on 01/01/24 "A", code 2 on 02/01/24 "B", code 3 on 03/01/24 "C".
void AddThreeLosses(Database& db) {
  // Dates rise with the codes, so in the list's date order row n holds code n; the expected rows
  // and codes in the event table depend on this.
  db.addLoss("01", 1, 2024, 1, 1, "A");
  db.addLoss("01", 2, 2024, 1, 2, "B");
  db.addLoss("01", 3, 2024, 1, 3, "C");
}

// Runs one step of an operation table on the dataset.
void Step(CachedDataSet& data, const QString& step) {
  // Each space-separated word of a table's steps maps to one dataset call, and an unknown word
  // fails the test through QFAIL, so a mistyped step cannot pass silently.
  if (step == "insert") data.insert();
  else if (step == "append") data.append();
  else if (step == "edit") data.edit();
  else if (step == "post") data.post();
  else if (step == "cancel") data.cancel();
  else if (step == "delete") data.deleteRecord();
  else if (step == "first") data.first();
  else if (step == "last") data.last();
  else if (step == "next") data.next();
  else if (step == "prior") data.prior();
  else if (step == "close") data.close();
  else if (step == "reopen") { data.close(); data.open(); }
  else if (step == "refresh") data.refresh();
  else if (step == "click4") data.moveTo(3);  // the fourth row as the list shows it
  else if (step == "set") data.fieldByName("Justificativa").setText("x");
  else if (step == "setKey") {
    // Station, code and date make the new row postable. In "insert and post" the row dated
    // 05/01/24 still ends at row 2 with code 99, so a post does not move the cached row to its
    // date position.
    data.fieldByName("Estacao").setText("01");
    data.fieldByName("Codigo").setInteger(99);
    data.fieldByName("Data").setText("05/01/24");
  }
  else if (step == "nearest3") data.findNearest({Value::MakeText("03/01/24"), Value::MakeText("C")});
  else if (step == "nearestHere") data.findNearest({data.fieldByName("DATA").value(), data.fieldByName("COMPONENTE").value()});
  else if (step == "findKeyMiss") QVERIFY(!data.findKey({Value::MakeText("09/09/24")}));
  else if (step == "locate3") QVERIFY(data.locate("codigo", {Value::MakeInt(3)}));
  else QFAIL(qPrintable("unknown step " + step));
}

}  // namespace

// Each slot builds its own Database, so no test sees rows or changes left by another.
class DataSetEventsTest : public QObject {
  Q_OBJECT

 private slots:
  void raisesEventsInOrder_data();
  void raisesEventsInOrder();
  void openOfEmptyListRaisesNothing();
  void afterInsertMayCloseAndReopen();
  void afterPostAndAfterDeleteMayApplyAndRefresh();
  void dataSourceHearsEveryChange();
};

void DataSetEventsTest::raisesEventsInOrder_data() {
  // startRow and endRow are one-based recNo values. endCode is 0 when the current row is a fresh
  // insert or the list is closed.
  QTest::addColumn<int>("startRow");
  QTest::addColumn<QString>("steps");
  QTest::addColumn<QString>("events");
  QTest::addColumn<int>("endRow");
  QTest::addColumn<int>("endCode");  // CODIGO of the row current at the end (0: null or none)
  QTest::addColumn<int>("count");

  // An insert raises a scroll pair around afterInsert because the new row becomes the current one.
  // The cancel rows below show a cancel of an insert also raises a scroll pair, as the cursor
  // returns to a stored row.
  const QString insertEvents = "beforeInsert beforeScroll afterInsert afterScroll";
  QTest::newRow("next") << 1 << "next" << "beforeScroll afterScroll" << 2 << 2 << 3;
  QTest::newRow("prior") << 2 << "prior" << "beforeScroll afterScroll" << 1 << 1 << 3;
  QTest::newRow("last") << 1 << "last" << "beforeScroll afterScroll" << 3 << 3 << 3;
  // Moves that cannot leave the current row raise no event at all.
  QTest::newRow("first on the first row") << 1 << "first" << "" << 1 << 1 << 3;
  QTest::newRow("next on the last row") << 3 << "next" << "" << 3 << 3 << 3;
  QTest::newRow("prior on the first row") << 1 << "prior" << "" << 1 << 1 << 3;
  // An insert takes the current place and pushes code 2 down, so recNo stays 2. An append lands
  // after the last row, at 4.
  QTest::newRow("insert") << 2 << "insert" << insertEvents << 2 << 0 << 4;
  QTest::newRow("append") << 1 << "append" << insertEvents << 4 << 0 << 4;
  QTest::newRow("insert and post") << 2 << "insert setKey post" << insertEvents + " beforePost afterPost" << 2 << 99 << 4;
  QTest::newRow("cancel of an insert") << 2 << "insert cancel"
                                       << insertEvents + " beforeScroll afterCancel afterScroll" << 2 << 2 << 3;
  QTest::newRow("cancel of an append") << 1 << "append cancel"
                                       << insertEvents + " beforeScroll afterCancel afterScroll" << 3 << 3 << 3;
  // Cancelling an edit keeps the cursor on its row, so only afterCancel is raised, with no scroll
  // pair.
  QTest::newRow("cancel of an edit") << 2 << "edit set cancel" << "afterCancel" << 2 << 2 << 3;
  QTest::newRow("post of an edit") << 2 << "edit set post" << "beforePost afterPost" << 2 << 2 << 3;
  QTest::newRow("post in browse") << 2 << "post" << "" << 2 << 2 << 3;
  // A move first posts a changed edit and cancels an unchanged one. Row 493 shows first on row 1
  // still posts but raises no scroll, since the cursor stays put.
  QTest::newRow("move posts a changed edit") << 2 << "edit set next" << "beforePost afterPost beforeScroll afterScroll"
                                             << 3 << 3 << 3;
  QTest::newRow("move cancels an unchanged edit") << 2 << "edit next" << "afterCancel beforeScroll afterScroll" << 3 << 3 << 3;
  QTest::newRow("move to the same row still posts") << 1 << "edit set first" << "beforePost afterPost" << 1 << 1 << 3;
  QTest::newRow("insert posts a changed edit") << 2 << "edit set insert" << "beforePost afterPost " + insertEvents << 2 << 0 << 4;
  QTest::newRow("insert cancels an unchanged insert")
      << 2 << "insert insert" << insertEvents + " beforeScroll afterCancel afterScroll " + insertEvents << 2 << 0 << 4;
  // moveTo is zero-based. With the insert at row 2, the fourth row shown holds code 3. The
  // unchanged insert is cancelled first, so that row ends at recNo 3.
  QTest::newRow("click below a new record") << 2 << "insert click4"
                                            << insertEvents + " beforeScroll afterCancel afterScroll beforeScroll afterScroll"
                                            << 3 << 3 << 3;
  // After a delete the next row takes the freed place: deleting row 2 leaves code 3 at row 2.
  // Deleting the last row falls back to the one before it.
  QTest::newRow("delete") << 2 << "delete" << "beforeScroll afterDelete afterScroll" << 2 << 3 << 2;
  QTest::newRow("delete of the last row") << 3 << "delete" << "beforeScroll afterDelete afterScroll" << 2 << 2 << 2;
  QTest::newRow("delete drops an edit") << 2 << "edit set delete" << "beforeScroll afterDelete afterScroll" << 2 << 3 << 2;
  // Deleting an unposted insert is a cancel: afterCancel is raised and no afterDelete.
  QTest::newRow("delete of an insert cancels it") << 2 << "insert delete"
                                                  << insertEvents + " beforeScroll afterCancel afterScroll" << 2 << 2 << 3;
  QTest::newRow("nearest key") << 1 << "nearest3" << "beforeScroll afterScroll" << 3 << 3 << 3;
  QTest::newRow("nearest key on the current row") << 2 << "nearestHere" << "beforeScroll afterScroll" << 2 << 2 << 3;
  QTest::newRow("nearest key finishes an edit") << 1 << "edit set nearest3"
                                                << "beforePost afterPost beforeScroll afterScroll" << 3 << 3 << 3;
  // A failed findKey keeps the current row and raises nothing.
  QTest::newRow("find key that is not there") << 2 << "findKeyMiss" << "" << 2 << 2 << 3;
  QTest::newRow("locate") << 1 << "locate3" << "beforeScroll afterScroll" << 3 << 3 << 3;
  // Closing raises none of the eight recorded events. Opening raises only afterScroll, on row 1.
  QTest::newRow("open") << 3 << "reopen" << "afterScroll" << 1 << 1 << 3;
  // The inserted row is dropped without a cancel event; a closed list reports recNo 0 and count 0.
  QTest::newRow("close drops an insert") << 2 << "insert close" << insertEvents << 0 << 0 << 0;
  QTest::newRow("refresh") << 2 << "refresh" << "" << 2 << 2 << 3;
}

void DataSetEventsTest::raisesEventsInOrder() {
  QFETCH(int, startRow);
  QFETCH(QString, steps);
  QFETCH(QString, events);
  QFETCH(int, endRow);
  QFETCH(int, endCode);
  QFETCH(int, count);

  Database db;
  AddThreeLosses(db);
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  // Positioning happens before the log is attached, so its scroll events stay out of the
  // comparison.
  chain.data.setRecNo(startRow);
  EventLog log;
  log.attach(chain.data);
  for (const QString& step : steps.split(' ')) Step(chain.data, step);
  QCOMPARE(log.take(), events);
  QCOMPARE(chain.data.recNo(), endRow);
  QCOMPARE(chain.data.recordCount(), count);
  // For a fresh inserted row the table expects 0, so its null CODIGO is compared here as 0.
  QCOMPARE(int(chain.data.fieldByName("CODIGO").asInteger()), endCode);
}

void DataSetEventsTest::openOfEmptyListRaisesNothing() {
  Database db;
  Chain chain(db.connection, kPerdasSelect);
  EventLog log;
  log.attach(chain.data);
  chain.data.open();
  QCOMPARE(log.take(), QString());
  // On an empty list bof and eof are both true, and first and next raise nothing.
  QVERIFY(chain.data.eof() && chain.data.bof() && chain.data.isEmpty());
  chain.data.first();
  chain.data.next();
  QCOMPARE(log.take(), QString());
  // Edit of an empty list is an insert, with the insert's events.
  chain.data.edit();
  // With no row to edit, edit switches to Insert state and raises the insert's events.
  QCOMPARE(chain.data.state(), DataSetState::Insert);
  QCOMPARE(log.take(), QString("beforeInsert beforeScroll afterInsert afterScroll"));
  chain.data.cancel();
  QCOMPARE(log.take(), QString("beforeScroll afterCancel afterScroll"));
  QVERIFY(chain.data.isEmpty());
  // An empty list has no row to delete, so deleteRecord throws DbError instead of raising events.
  QVERIFY_THROWS_EXCEPTION(DbError, chain.data.deleteRecord());
}

// The return to an incomplete loss: the after-insert handler closes the list, sets its text
// back, reopens it and searches the nearest key; the insert then raises its own after-scroll
// on the row reached and touches nothing of the dropped cache.
void DataSetEventsTest::afterInsertMayCloseAndReopen() {
  Database db;
  AddThreeLosses(db);
  // The list starts in supplier order, and the handler later switches it to date order.
  Chain chain(db.connection, PerdasOrderedBy("FORNECEDOR"));
  chain.data.open();
  chain.data.setRecNo(3);
  EventLog log;
  log.withRows = true;
  log.attach(chain.data);
  // The recorder's handler is kept and called first, so the replacement still logs afterInsert.
  const auto recordInsert = chain.data.afterInsert;
  chain.data.afterInsert = [&](CachedDataSet& data) {
    recordInsert(data);
    data.close();
    data.setCommandText(kPerdasSelect);
    data.open();
    data.findNearest({Value::MakeText("02/01/24"), Value::MakeText("B")});
  };
  chain.data.insert();
  // Trace: the insert at row 3 raises its first three events. The reopen raises afterScroll@1,
  // findNearest moves to code 2 with a scroll pair, and the insert's own afterScroll lands on row
  // 2, the row reached.
  QCOMPARE(log.take(), QString("beforeInsert@3 beforeScroll@3 afterInsert@3 afterScroll@1 beforeScroll@1 afterScroll@2 "
                               "afterScroll@2"));
  // The pending insert vanished with the closed cache: the state is Browse, with three rows and no
  // logged change.
  QCOMPARE(chain.data.state(), DataSetState::Browse);
  QCOMPARE(chain.data.recordCount(), 3);
  QCOMPARE(chain.data.changeCount(), 0);
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(2));
}

// The loss list's rule: every post and delete is applied at once and the list refreshed,
// from inside the after-post and after-delete handlers; a post made from inside the
// after-post handler (the write-down's cut-down quantity) goes the same way.
void DataSetEventsTest::afterPostAndAfterDeleteMayApplyAndRefresh() {
  Database db;
  AddThreeLosses(db);
  Chain chain(db.connection, kPerdasSelect);
  bool repost = false;
  // Every post is applied at once and the list re-read from the server, as the loss list does.
  chain.data.afterPost = [&](CachedDataSet& data) {
    QCOMPARE(data.applyUpdates(-1), 0);
    data.refresh();
    if (repost) {
      // The flag is cleared before the nested post, or that post's afterPost would edit and post
      // again without end.
      repost = false;
      data.edit();
      // Comma decimal text. NUMERIC(15,8) holds 2,5 as 250000000 with scale -8, which the server
      // check below reads back.
      data.fieldByName("QUANTIDADE").setText("2,5");
      data.post();
    }
  };
  chain.data.afterDelete = [](CachedDataSet& data) {
    QCOMPARE(data.applyUpdates(-1), 0);
    data.refresh();
  };
  chain.data.open();
  chain.data.setRecNo(2);
  // Inserted at row 2 but dated 10/01/24. After the refresh it comes back as row 4, the last in
  // date order.
  chain.data.insert();
  chain.data.fieldByName("Estacao").setText("02");
  chain.data.fieldByName("Codigo").setInteger(8);
  chain.data.fieldByName("Data").setText("10/01/24");
  repost = true;
  chain.data.post();
  // On the server, and the list re-read in date order with the new loss current.
  QCOMPARE(db.scalar("select QUANTIDADE from PERDAS where ESTACAO = '02' and CODIGO = 8"), std::string("250000000e-8"));
  QCOMPARE(chain.data.recordCount(), 4);
  QCOMPARE(chain.data.recNo(), 4);
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(8));

  chain.data.setRecNo(1);
  // Deleting code 1 runs afterDelete, which applies and refreshes, so code 2 becomes the first and
  // current row.
  chain.data.deleteRecord();
  QCOMPARE(db.scalar("select count(*) from PERDAS"), std::string("3e0"));
  QCOMPARE(chain.data.recordCount(), 3);
  QCOMPARE(chain.data.fieldByName("Codigo").asInteger(), int64_t(2));
}

void DataSetEventsTest::dataSourceHearsEveryChange() {
  Database db;
  AddThreeLosses(db);
  Chain chain(db.connection, kPerdasSelect);
  DataSource source("DS_Test", &chain.data);
  QStringList heard;
  int id = source.subscribe([&](const DataEvent& e) {
    static const char* names[] = {"Opened", "Closed", "LayoutChanged", "Moved", "RowInserted", "RowRemoved",
                                  "RecordChanged", "FieldChanged", "StateChanged", "UpdateRecord"};
    // FieldChanged events print their field index and every other kind its row, giving entries
    // like "Moved:1".
    heard << QString("%1:%2").arg(names[int(e.kind)]).arg(e.kind == DataChange::FieldChanged ? e.field : e.row);
    // A bound edit writes its pending text when the record is about to be posted.
    if (e.kind == DataChange::UpdateRecord && chain.data.fieldByName("LOTE").isNull())
      chain.data.fieldByName("LOTE").setText("typed");
  });
  chain.data.open();
  // Opening reports a layout change with no row (-1), then Opened and StateChanged on row 0.
  QCOMPARE(heard.join(' '), QString("LayoutChanged:-1 Opened:0 StateChanged:0"));
  heard.clear();
  chain.data.next();
  chain.data.insert();
  chain.data.fieldByName("ESTACAO").setText("03");
  chain.data.fieldByName("CODIGO").setInteger(5);
  chain.data.post();
  // Field 0 is ESTACAO and field 1 CODIGO. UpdateRecord comes before the post stores the row, so
  // the handler's LOTE text shows as FieldChanged:4 and is posted with it.
  QCOMPARE(heard.join(' '), QString("Moved:1 RowInserted:1 StateChanged:1 Moved:1 FieldChanged:0 FieldChanged:1 "
                                    "UpdateRecord:1 FieldChanged:4 StateChanged:1 RecordChanged:1"));
  QCOMPARE(chain.data.fieldByName("Lote").asText(), std::string("typed"));
  heard.clear();
  chain.data.deleteRecord();
  chain.data.close();
  // The delete reports the removal and the move to the row that took its place. After closing,
  // both events carry row -1.
  QCOMPARE(heard.join(' '), QString("RowRemoved:1 Moved:1 Closed:-1 StateChanged:-1"));
  source.unsubscribe(id);
  heard.clear();
  chain.data.open();
  // Once unsubscribed, the handler hears nothing, even when the list is reopened.
  QVERIFY(heard.isEmpty());
}

QTEST_GUILESS_MAIN(DataSetEventsTest)
#include "test_dataset_events.moc"
