// The losses report over a small suite: the filters and the totals as a table of cases
// (the period's first and last instants, a motive typed that is not in the list, grams and
// millilitres of one component kept apart, the controlled-only filter), the monthly counts
// of the chart, the CSV file read back, and the read on the reader's own thread.
#include <QtTest>

#include <atomic>
#include <fstream>
#include <sstream>

#include "data/loss_report.h"
#include "data/loss_report_csv.h"
#include "data/loss_report_reader.h"
#include "data/loss_report_totals.h"
#include "platform/text.h"
#include "support/fixtures.h"

namespace {

// Cp runs a UTF-8 literal through Utf8ToCp1252, so the seed SQL and the component filter reach the
// database in that form; Utf8 turns what comes back into a QString, so expected values can be
// written as UTF-8 text.
std::string Cp(const char* utf8) { return Utf8ToCp1252(utf8); }
QString Utf8(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// Filters hold days as the integer DaysFromCivil returns; a one-day period passes the same value
// as from and to, as the "one day" case does with May 31.
int32_t Day(int year, int month, int day) { return DaysFromCivil(year, month, day); }

// The lots of the rows read, in order: each loss of the seed has a lot of its own.
QString Lots(const std::vector<LossReportRow>& rows) {
  // An empty row vector joins to "", which is what the "nothing in the period" case expects.
  QStringList lots;
  for (const LossReportRow& row : rows) lots << Utf8(row.lot);
  return lots.join(',');
}

// "name=losses:quantities | ..."
QString Totals(const std::vector<LossTotal>& totals) {
  // Each total prints as name=losses:quantities, for example "3 - Vencimento=2:1,5 g; 20 ml": two
  // losses, with grams and millilitres shown as separate amounts.
  QStringList parts;
  for (const LossTotal& t : totals)
    parts << Utf8(t.name) + "=" + QString::number(t.losses) + ":" + Utf8(FormatQuantities(t.quantities));
  return parts.join(" | ");
}

// The defaults are motive 0, an empty component, an empty station and controlledOnly false, so
// each case passes only the restrictions it tests. The component goes through Cp because the
// seeded names were inserted that way.
LossReportFilter Filter(int32_t from, int32_t to, int motive = 0, const char* component = "", bool controlled = false,
                        const char* station = "") {
  LossReportFilter filter;
  filter.from = from;
  filter.to = to;
  filter.motive = motive;
  filter.component = Cp(component);
  filter.controlledOnly = controlled;
  filter.station = station;
  return filter;
}

// The file is opened in binary mode so the BOM and the CRLF line ends reach the checks unchanged;
// a missing file gives an empty string, which then fails the line-ending check.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

// Registering the type lets filtersAndTotals_data use LossReportFilter as a data column.
Q_DECLARE_METATYPE(LossReportFilter)

class LossReportTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void filtersAndTotals_data();
  void filtersAndTotals();
  void monthlyCountsOfTheChart();
  void csvReadBack_data();
  void csvReadBack();
  void readOnItsOwnThread();

 private:
  // These are rebuilt by init and dropped by cleanup around every test function and data row.
  std::unique_ptr<TempSuite> suite_;
  ConnectParams params_;
  std::unique_ptr<Connection> connection_;
};

// This runs before each test function and each data row, so every case reads its own freshly
// seeded database. CONTROLADA is 'SIM' or 's' for C1 and C3, 'NAO' for C2, and null for C4.
void LossReportTest::init() {
  suite_ = std::make_unique<TempSuite>();
  params_ = suite_->createMainDatabase();
  const auto exec = [&](const char* utf8) { ExecSql(params_, Cp(utf8)); };
  exec("insert into COMPONEN (CODIGO, COMPONENTE, CONTROLADA) values ('C1', 'Morfina', 'SIM')");
  exec("insert into COMPONEN (CODIGO, COMPONENTE, CONTROLADA) values ('C2', 'Álcool etílico', 'NAO')");
  exec("insert into COMPONEN (CODIGO, COMPONENTE, CONTROLADA) values ('C3', 'Diazepam', 's')");
  exec("insert into COMPONEN (CODIGO, COMPONENTE) values ('C4', 'Ácido ascórbico')");
  // Loss 1 is one second before May and loss 7 is June's first instant; losses 2 and 6 are May's
  // first and last instants. Loss 5 has a supplier with quotes and a ';' for the CSV check, and a
  // motive typed outside the list.
  const char* losses[] = {
      "('01', 1, '2026-04-30 23:59:59', 'Morfina', 'L1', null, 2, 'g', 'Avaria')",
      "('01', 2, '2026-05-01 00:00:00', 'Morfina', 'L2', null, 1.5, 'g', 'Avaria')",
      "('01', 3, '2026-05-10 10:00:00', 'Álcool etílico', 'L3', null, 1.5, 'g', 'Vencimento')",
      "('02', 4, '2026-05-12 00:00:00', 'Álcool etílico', 'L4', null, 20, 'ml', 'Vencimento')",
      "('02', 5, '2026-05-20 00:00:00', 'Diazepam', 'L5', 'Farma \"X\"; Ltda', 0.125, 'g', 'Quebra na bancada')",
      "('01', 6, '2026-05-31 23:59:59', 'Álcool etílico', 'L6', null, 0.5, 'g', 'Furto / Roubo')",
      "('01', 7, '2026-06-01 00:00:00', 'Diazepam', 'L7', null, 3, 'g', 'Avaria')",
      "('01', 8, '2026-06-15 00:00:00', 'Ácido ascórbico', 'L8', null, 1, 'kg', 'Apreensão / Recolhim. ANVISA')",
  };
  for (const char* values : losses)
    exec((std::string("insert into PERDAS (ESTACAO, CODIGO, DATA, COMPONENTE, LOTE, FORNECEDOR, QUANTIDADE, "
                      "UNIDADE, MOTIVO) values ") + values).c_str());
  connection_ = std::make_unique<Connection>();
  connection_->connect(params_);
}

void LossReportTest::cleanup() {
  // The connection is closed before the suite it was opened on is dropped.
  connection_.reset();
  suite_.reset();
}

void LossReportTest::filtersAndTotals_data() {
  QTest::addColumn<LossReportFilter>("filter");
  QTest::addColumn<QString>("lots");
  QTest::addColumn<QString>("byMotive");
  QTest::addColumn<QString>("byComponent");

  const int32_t may1 = Day(2026, 5, 1), may31 = Day(2026, 5, 31), jun30 = Day(2026, 6, 30);
  // May 1 to May 31 takes losses 2 to 6 and excludes 1 and 7, so the last day counts whole. Álcool
  // etílico sums 1.5 + 0.5 = 2 g, with its 20 ml kept apart: "3:2 g; 20 ml".
  QTest::newRow("the month: its first and last instants in, the instants around out")
      << Filter(may1, may31) << "L2,L3,L4,L5,L6"
      << QString::fromUtf8("1 - Furto / Roubo=1:0,5 g | 2 - Avaria=1:1,5 g | 3 - Vencimento=2:1,5 g; 20 ml | "
                           "Quebra na bancada=1:0,125 g")
      << QString::fromUtf8("Diazepam=1:0,125 g | Morfina=1:1,5 g | Álcool etílico=3:2 g; 20 ml");
  QTest::newRow("one day, the last of the month")
      << Filter(may31, may31) << "L6" << "1 - Furto / Roubo=1:0,5 g"
      << QString::fromUtf8("Álcool etílico=1:0,5 g");
  // Motive 2 picks L2 (1.5 g) and L7 (3 g), totalling 4,5 g. L1 is also Avaria but falls in April,
  // outside the period.
  QTest::newRow("one motive of the list; the typed one is none of them")
      << Filter(may1, jun30, 2) << "L2,L7" << "2 - Avaria=2:4,5 g" << "Diazepam=1:3 g | Morfina=1:1,5 g";
  // Morfina ('SIM') and Diazepam ('s') pass the filter, while 'NAO' and null do not. Diazepam adds
  // 0.125 + 3 = 3,125 g.
  QTest::newRow("controlled only: CONTROLADA beginning with S, any case")
      << Filter(may1, jun30, 0, "", true) << "L2,L5,L7" << "2 - Avaria=2:4,5 g | Quebra na bancada=1:0,125 g"
      << "Diazepam=2:3,125 g | Morfina=1:1,5 g";
  // The prefix matches Álcool etílico but not Ácido ascórbico, even though both begin with an
  // accented A.
  QTest::newRow("beginning of a component's name")
      << Filter(may1, jun30, 0, "Álc") << "L3,L4,L6" << "1 - Furto / Roubo=1:0,5 g | 3 - Vencimento=2:1,5 g; 20 ml"
      << QString::fromUtf8("Álcool etílico=3:2 g; 20 ml");
  QTest::newRow("one station") << Filter(may1, jun30, 0, "", false, "02") << "L4,L5"
                               << "3 - Vencimento=1:20 ml | Quebra na bancada=1:0,125 g"
                               << QString::fromUtf8("Diazepam=1:0,125 g | Álcool etílico=1:20 ml");
  // With no rows, the lots and both totals are empty strings.
  QTest::newRow("nothing in the period") << Filter(Day(2025, 1, 1), Day(2025, 1, 31)) << "" << "" << "";
}

void LossReportTest::filtersAndTotals() {
  QFETCH(LossReportFilter, filter);
  QFETCH(QString, lots);
  const std::vector<LossReportRow> rows = ReadLossReport(*connection_, filter);
  QCOMPARE(Lots(rows), lots);
  // The grand count must equal the number of rows the filter read.
  const LossReportTotals totals = TotalLosses(rows, filter);
  QCOMPARE(totals.losses, int(rows.size()));
  QFETCH(QString, byMotive);
  QFETCH(QString, byComponent);
  QCOMPARE(Totals(totals.byMotive), byMotive);
  QCOMPARE(Totals(totals.byComponent), byComponent);
}

// April through June gives three months, and each motive gets one count per month. For example,
// Avaria is 1,1,1 from L1, L2 and L7. The numbered motives come first and the typed one comes
// last.
void LossReportTest::monthlyCountsOfTheChart() {
  const LossReportFilter filter = Filter(Day(2026, 4, 1), Day(2026, 6, 30));
  const MonthlyMotiveCounts chart = TotalLosses(ReadLossReport(*connection_, filter), filter).monthly;
  QCOMPARE(chart.months, (std::vector<std::string>{"04/2026", "05/2026", "06/2026"}));
  QStringList series;
  for (std::size_t m = 0; m < chart.motives.size(); ++m) {
    QStringList counts;
    for (int n : chart.counts[m]) counts << QString::number(n);
    series << Utf8(chart.motives[m]) + "=" + counts.join(',');
  }
  QCOMPARE(series, QStringList({"1 - Furto / Roubo=0,1,0", "2 - Avaria=1,1,1", "3 - Vencimento=0,2,0",
                                QString::fromUtf8("4 - Apreensão / Recolhim. ANVISA=0,0,1"),
                                "Quebra na bancada=0,1,0"}));
}

void LossReportTest::csvReadBack_data() {
  QTest::addColumn<int>("encoding");
  QTest::addColumn<QByteArray>("bom");
  QTest::addColumn<QByteArray>("alcohol");
  // The bom column is empty for Windows-1252; alcohol holds the component's name as each encoding
  // writes it.
  QTest::newRow("Windows-1252") << int(CsvEncoding::Cp1252) << QByteArray() << QByteArray("\xC1lcool et\xEDlico");
  QTest::newRow("UTF-8") << int(CsvEncoding::Utf8) << QByteArray("\xEF\xBB\xBF")
                         << QByteArray("\xC3\x81lcool et\xC3\xADlico");
}

void LossReportTest::csvReadBack() {
  QFETCH(int, encoding);
  QFETCH(QByteArray, bom);
  QFETCH(QByteArray, alcohol);
  const std::string path = suite_->file("perdas.csv");
  QVERIFY(WriteLossReportCsv(path, ReadLossReport(*connection_, Filter(Day(2026, 5, 1), Day(2026, 5, 31))),
                             CsvEncoding(encoding)));
  // The BOM is stripped and the file must end in "\r\n". chopped(1) drops that last '\n' so the
  // split leaves no empty trailing line, and every line, the last one included, must then end in
  // '\r'.
  QByteArray text = QByteArray::fromStdString(ReadFile(path));
  QVERIFY(text.startsWith(bom));
  text.remove(0, bom.size());
  QVERIFY(text.endsWith("\r\n"));
  const QList<QByteArray> lines = text.chopped(1).split('\n');
  QCOMPARE(lines.size(), 6);  // the header and the five losses of May
  for (const QByteArray& line : lines) QVERIFY(line.endsWith('\r'));
  const QByteArray header = encoding == int(CsvEncoding::Utf8)
                                ? QByteArray("Data;Componente;DCB / Reg MS;Lote;Fornecedor;Local;Quantidade;Unidade;"
                                             "N\xC2\xBA;Motivo;Esta\xC3\xA7\xC3\xA3o;Respons\xC3\xA1vel\r")
                                : QByteArray("Data;Componente;DCB / Reg MS;Lote;Fornecedor;Local;Quantidade;Unidade;"
                                             "N\xBA;Motivo;Esta\xE7\xE3o;Respons\xE1vel\r");
  QCOMPARE(lines[0], header);
  // The lines follow the rows' order, so lines[2] is loss 3. Its listed motive writes its number,
  // 3, in the Nº column, and its quantity uses a decimal comma.
  QCOMPARE(lines[2], "10/05/26;" + alcohol + ";;L3;;;1,5;g;3;Vencimento;01;\r");
  // A field with a ';' or a quote is quoted, its quotes doubled; a typed motive has no number.
  QCOMPARE(lines[4], QByteArray("20/05/26;Diazepam;;L5;\"Farma \"\"X\"\"; Ltda\";;0,125;g;;Quebra na bancada;02;\r"));
}

// The callback writes got before setting done, and got is read only after the reader's scope has
// ended. qWaitFor keeps the event loop running for up to 20 seconds.
void LossReportTest::readOnItsOwnThread() {
  std::atomic<bool> done{false};
  LossReportReader::Result got;
  {
    LossReportReader reader(params_, [&](LossReportReader::Result result) {
      got = std::move(result);
      done = true;
    });
    // Motive 3 in May selects only the two Vencimento losses, L3 and L4.
    reader.request(1, Filter(Day(2026, 5, 1), Day(2026, 5, 31), 3));
    QVERIFY(QTest::qWaitFor([&] { return done.load(); }, 20000));
  }
  QVERIFY(!got.error);
  QCOMPARE(got.request, uint64_t(1));
  QCOMPARE(Lots(got.rows), QString("L3,L4"));
  QCOMPARE(Totals(got.totals.byMotive), QString("3 - Vencimento=2:1,5 g; 20 ml"));
}

QTEST_GUILESS_MAIN(LossReportTest)
#include "test_loss_report.moc"
