// The loss list's reader under stress: requests arriving while a long read runs (only the
// newest is delivered, whole), a cancel while the server still works on a request (the
// request is broken off, so the next one is not held up) and the reader's end during a
// read. The reader works on a value snapshot of the list and never on the dataset, which
// the user-interface thread keeps using meanwhile. The test also runs under
// ThreadSanitizer (test.sh).
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "data/loss_list_reader.h"
#include "data/loss_rules.h"
#include "db/engine_order.h"
#include "db/data_source.h"
#include "test_dataset_chain.h"

namespace {

constexpr int kLosses = 20000;

// A SELECT the server works on for hours before its first row.
const char* const kEndlessCount =
    "select count(*) from RDB$FIELDS a, RDB$FIELDS b, RDB$FIELDS c, RDB$FIELDS d, RDB$FIELDS e";

// The results the reader delivers, gathered from its thread.
struct Delivered {
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<LossListReader::Result> results;

  void add(LossListReader::Result result) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      results.push_back(std::move(result));
    }
    arrived.notify_all();
  }
  // Waits (at most a minute) for the result of `request`; false when it did not come.
  bool waitFor(uint64_t request) {
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, std::chrono::minutes(1), [&] {
      for (const auto& r : results)
        if (r.request == request) return true;
      return false;
    });
  }
  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return results.size();
  }
};

}  // namespace

class LossListReaderTest : public QObject {
  Q_OBJECT
  std::unique_ptr<Database> db_;

  // The list in component order, as the search asks for it.
  CachedDataSet::ReadSnapshot listSnapshot(Chain& chain) {
    return chain.data.snapshot(Query::FromSelect(LossListQuery(LossOrder::Component)));
  }

 private slots:
  void initTestCase() {
    db_ = std::make_unique<Database>();
    db_->connection.executeDirect(
        "execute block as declare i integer = 0; begin while (i < " + std::to_string(kLosses) +
        ") do begin insert into PERDAS (ESTACAO, CODIGO, DATA, COMPONENTE, FORNECEDOR, LOTE, QUANTIDADE, UNIDADE) "
        "values ('01', :i, dateadd(mod(:i, 900) day to date '2024-01-01'), 'Componente ' || mod(:i * 7919, 10007), "
        "'Fornecedor ' || mod(:i, 97), 'L1', 1, 'g'); i = i + 1; end end");
  }
  void cleanupTestCase() { db_.reset(); }

  // Forty requests a few milliseconds apart while reads run, the list moved on this thread
  // meanwhile: the newest request is delivered, every delivered list is whole and in order,
  // none older than one delivered before it.
  void newestRequestWinsWhileReadsRun() {
    Chain chain(db_->connection, LossListSelect(LossOrder::Date));
    chain.data.open();
    Delivered delivered;
    {
      LossListReader reader(db_->params, [&](LossListReader::Result result) { delivered.add(std::move(result)); });
      const int requests = 40;
      for (int n = 1; n <= requests; ++n) {
        reader.request(uint64_t(n), listSnapshot(chain), {});
        chain.data.next();  // the dataset is used meanwhile, as the screen uses it
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
      }
      QVERIFY(delivered.waitFor(requests));
    }
    uint64_t last = 0;
    for (LossListReader::Result& result : delivered.results) {
      QVERIFY(result.request > last);
      last = result.request;
      if (result.error) std::rethrow_exception(result.error);
      QCOMPARE(int(result.rows->rowCount()), kLosses);
    }
    QCOMPARE(last, uint64_t(40));
    // The newest list put in place: in component order.
    chain.data.close();
    chain.data.setSelect(LossListQuery(LossOrder::Component));
    chain.data.openFetched(*delivered.results.back().rows);
    QCOMPARE(chain.data.recordCount(), kLosses);
    const int field = chain.data.fieldByName("COMPONENTE").index();
    for (int row = 1; row < chain.data.recordCount(); ++row)
      QVERIFY(CompareIgnoringTrailingBlanks(chain.data.valueAt(row - 1, field).bytes, chain.data.valueAt(row, field).bytes) <= 0);
  }

  // A cancel breaks off the request the server works on: the next request is read at once
  // and the cancelled one is never delivered.
  void cancelBreaksOffTheRequestUnderWay() {
    Chain chain(db_->connection, LossListSelect(LossOrder::Date));
    Delivered delivered;
    LossListReader reader(db_->params, [&](LossListReader::Result result) { delivered.add(std::move(result)); });
    for (uint64_t n = 1; n <= 3; n += 2) {
      reader.request(n, chain.data.snapshot(Query::FromText(kEndlessCount)), {});
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // on the server by now
      reader.cancel();
      reader.request(n + 1, listSnapshot(chain), {});
      QVERIFY(delivered.waitFor(n + 1));
    }
    QCOMPARE(delivered.count(), std::size_t(2));
    for (LossListReader::Result& result : delivered.results) {
      QVERIFY(result.request == 2 || result.request == 4);
      if (result.error) std::rethrow_exception(result.error);
      QCOMPARE(int(result.rows->rowCount()), kLosses);
    }
  }

  // A list read apart is put in place whole: the data sources hear once that the rows are
  // new (no close before), the dataset raises what an open raises, takes the query the rows
  // were read with and its key order, and a search lands where the order puts the text.
  void listReadApartLandsAtOnce() {
    Chain chain(db_->connection, LossListSelect(LossOrder::Date));
    chain.data.open();
    chain.data.next();
    QStringList notices;  // before the source, which tells its observers when it goes
    DataSource source("DS_Test", &chain.data);
    source.subscribe([&](const DataEvent& event) {
      static const char* const kNames[] = {"Opened", "Closed", "LayoutChanged", "Moved", "RowInserted",
                                           "RowRemoved", "RecordChanged", "FieldChanged", "StateChanged", "UpdateRecord"};
      notices << kNames[int(event.kind)];
    });
    EventLog events;
    events.withRows = true;
    events.attach(chain.data);

    Connection apart;
    apart.connect(db_->params);
    std::unique_ptr<CachedDataSet::Fetched> rows = CachedDataSet::fetchApart(apart, listSnapshot(chain));
    chain.data.reopenFetched(*rows);
    QCOMPARE(notices, QStringList({"Opened", "StateChanged"}));
    QCOMPARE(events.take(), QString("afterScroll@1"));
    QCOMPARE(chain.data.commandText(), LossListSelect(LossOrder::Component));
    QCOMPARE(chain.data.recordCount(), kLosses);
    QCOMPARE(chain.data.keyOrder().size(), std::size_t(1));
    QCOMPARE(chain.data.keyOrder()[0].name, std::string("COMPONENTE"));

    chain.data.findNearest({Value::MakeText("Componente 5")});
    QCOMPARE(events.take(), QString("beforeScroll@1 afterScroll@%1").arg(chain.data.recNo()));
    const std::string found = chain.data.fieldByName("COMPONENTE").asText();
    QVERIFY(found >= std::string("Componente 5"));
    if (chain.data.recNo() > 1) {
      chain.data.prior();
      QVERIFY(chain.data.fieldByName("COMPONENTE").asText() < std::string("Componente 5"));
    }
  }

  // The reader goes while the server works on its request, and while reads of the list
  // replace each other: it breaks them off and ends, delivering nothing more.
  void endDuringARead_data() {
    QTest::addColumn<bool>("endless");
    QTest::newRow("a request the server works on") << true;
    QTest::newRow("reads replacing each other") << false;
  }

  void endDuringARead() {
    QFETCH(bool, endless);
    Chain chain(db_->connection, LossListSelect(LossOrder::Date));
    Delivered delivered;
    auto reader = std::make_unique<LossListReader>(db_->params, [&](LossListReader::Result result) { delivered.add(std::move(result)); });
    if (endless) {
      reader->request(1, chain.data.snapshot(Query::FromText(kEndlessCount)), {});
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    } else {
      for (uint64_t n = 1; n <= 10; ++n) reader->request(n, listSnapshot(chain), {});
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::size_t before = delivered.count();
    reader.reset();
    QCOMPARE(delivered.count(), before);
    if (endless) QCOMPARE(before, std::size_t(0));
  }
};

QTEST_GUILESS_MAIN(LossListReaderTest)
#include "test_loss_list_reader.moc"
