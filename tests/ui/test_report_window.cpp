// The losses report window on the screen, offscreen: opened with F9 from the loss panel and
// driven with the keyboard alone (filters, Enter, CSV and PDF through the file dialog, Esc);
// opened from the search panel's "Relatório"; its chart's series; and the PDF read back
// as text with pdftotext. With KES_SCREENSHOT_DIR set, the window and the PDF's first page
// are saved there as pictures (scripts/report-screens.sh makes those of docs/screens/).
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>

#include "data/loss_report.h"
#include "shell_fixture.h"
#include "support/headless_workstation.h"
#include "ui/losses/search_panel.h"
#include "ui/report/loss_report_pdf.h"
#include "ui/report/loss_report_window.h"

namespace {

QString Utf8(const std::string& cp1252) { return QString::fromStdString(Cp1252ToUtf8(cp1252)); }

// "2026-05-03 10:00:00" of a day number.
std::string SqlTimestamp(int32_t days, const char* time = "10:00:00") {
  const CivilDate d = CivilFromDays(days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %s", d.year, d.month, d.day, time);
  return text;
}

struct Loss {
  int32_t day;
  const char* component;
  const char* lot;
  const char* quantity;
  const char* unit;
  const char* motive;
};

void AddLoss(const ConnectParams& params, int code, const Loss& loss) {
  ExecSql(params, Cp(("insert into PERDAS (ESTACAO, CODIGO, LOJA, DATA, COMPONENTE, DCB, LOTE, FORNECEDOR, "
                      "LABORATORIO, QUANTIDADE, UNIDADE, MOTIVO, RESPONSAVEL) values ('01', " +
                      std::to_string(code) + ", '11222333000181', '" + SqlTimestamp(loss.day) + "', '" +
                      loss.component + "', '0" + std::to_string(1000 + code) + "', '" + loss.lot +
                      "', 'Farmaquímica', 'Almoxarifado', " + loss.quantity + ", '" + loss.unit + "', '" +
                      loss.motive + "', 'Ana')")
                         .c_str()));
}

// Losses of this month (and one of an earlier month) with the motives and units of a pharmacy.
void SeedLosses(const ConnectParams& params, int count) {
  const LossReportFilter month = CurrentMonthFilter(Today());
  const Loss kinds[] = {
      {0, "Morfina", "MF-2401", "1.5", "g", "Avaria"},
      {0, "Álcool etílico 70%", "AL-118", "250", "ml", "Vencimento"},
      {0, "Diazepam", "DZ-77", "0.125", "g", "Furto / Roubo"},
      {0, "Ácido ascórbico", "AA-903", "2", "g", "Perda no processo"},
      {0, "Vitamina B12", "B12-240311", "0.5", "g", "Coleta para controle de qualidade"},
  };
  for (int i = 0; i < count; ++i) {
    Loss loss = kinds[i % std::size(kinds)];
    loss.day = month.from + i % (month.to - month.from + 1);
    AddLoss(params, i + 1, loss);
  }
  AddLoss(params, count + 1, {month.from - 40, "Morfina", "MF-2301", "3", "g", "Avaria"});
}

// Runs `action` on the first modal window of type T once it is up, from a timer that looks
// for it (a button pressed by its mnemonic opens its window a moment later, and the window's
// own message loop must run for it to come up).
template <typename T>
void OnModal(std::function<void(T*)> action) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, action = std::move(action)] {
    auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!modal || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    action(modal);
  });
  poll->start();
}

// Runs `script` in the next modal window; the window is closed at the end of the script
// whatever happened, so a failure never leaves the test waiting on a window.
void WhenModal(std::function<void(QWidget*)> script) {
  OnModal<QDialog>([script = std::move(script)](QDialog* modal) {
    script(modal);
    if (QApplication::activeModalWidget() == modal) modal->reject();
  });
}

// Answers the next file dialog: the whole name put over the one proposed (typed key by key
// it would open the dialog's completion list, which takes the Enter), then Enter.
void AnswerFileDialog(const QString& path, QString* proposed) {
  OnModal<QFileDialog>([path, proposed](QFileDialog* dialog) {
    if (proposed) *proposed = dialog->selectedFiles().value(0);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name) {
      name->setFocus();
      name->setText(path);
      QTest::keyClick(name, Qt::Key_Return);
    }
    if (dialog->isVisible()) dialog->reject();
  });
}

QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000)) return {};
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The suite with its losses, the data module connected as the program connects it.
struct ReportSuite {
  explicit ReportSuite(int losses) {
    params = suite.createMainDatabase();
    Exec(Cp("insert into ESTACOES (ESTACAO, CNPJ) values ('01', '11222333000181')"));
    Exec(Cp("insert into ESTACOES (ESTACAO, CNPJ) values ('02', '11222333000181')"));
    SeedLosses(params, losses);
    dm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
    dm.stockDb.open();
  }
  void Exec(const std::string& sql) const { ExecSql(params, sql); }

  TempSuite suite;
  ConnectParams params;
  ScopedRecorder messages;
  HeadlessWorkstation station{suite.folder()};
  DataModule& dm = station.workstation.data;
};

}  // namespace

class ReportWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void keyboardPathFromF9();
  void openedFromTheSearch();
  void chartSeries();
  void cancelledRead();
  void periodRefused_data();
  void periodRefused();
  void componentAsTheSearchTakesIt_data();
  void componentAsTheSearchTakesIt();
  void pdfReadBack();
};

void ReportWindowTest::keyboardPathFromF9() {
  ShellFixture shell;
  shell.Exec("insert into ESTACOES (ESTACAO, CNPJ) values ('01', '11222333000181')");
  SeedLosses(shell.params, 10);
  QVERIFY(shell.Start());
  shell.Login("MARIA", "abc123");
  QVERIFY(QTest::qWaitFor([&] { return shell.form->lossPanel->isVisible(); }));
  const QString csv = QString::fromStdString(shell.suite.file("avarias.csv"));
  const QString pdf = QString::fromStdString(shell.suite.file("avarias.pdf"));
  bool opened = false;
  QString proposed;
  WhenModal([&](QWidget* modal) {
    auto* w = qobject_cast<LossReportWindow*>(modal);
    QVERIFY(w);
    opened = true;
    QCOMPARE(w->windowTitle(), QString::fromUtf8("Relatório de Perdas"));
    QCOMPARE(w->accessibleName(), w->windowTitle());
    // The current month is read as the window opens.
    QVERIFY(QTest::qWaitFor([&] { return w->report() != nullptr; }, 20000));
    QCOMPARE(int(w->report()->rows.size()), 10);
    QCOMPARE(w->fromEdit->accessibleName(), QString("De"));
    QCOMPARE(QApplication::focusWidget(), w->fromEdit);

    // Enter walks the filters: the period kept, the motive "2 - Avaria" chosen with the
    // arrow keys, the component left empty, then "Gerar" pressed with Enter.
    QTest::keyClick(w->fromEdit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->toEdit);
    QTest::keyClick(w->toEdit, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->motiveBox);
    QTest::keyClick(w->motiveBox, Qt::Key_Down);
    QTest::keyClick(w->motiveBox, Qt::Key_Down);
    QCOMPARE(w->motiveBox->currentText(), QString("2 - Avaria"));
    for (QWidget* next : {static_cast<QWidget*>(w->componentEdit), static_cast<QWidget*>(w->controlledBox),
                          static_cast<QWidget*>(w->stationBox), static_cast<QWidget*>(w->runButton)}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(w->runButton, Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([&] { return !w->reading(); }, 20000));
    QCOMPARE(int(w->report()->rows.size()), 2);  // losses 1 and 6 of the ten
    QCOMPARE(QApplication::focusWidget(), w->lossTable);
    QCOMPARE(w->lossTable->model()->index(0, 9).data().toString(), QString("Avaria"));

    // Alt+C saves the CSV, Alt+D the PDF, each through the file dialog.
    AnswerFileDialog(csv, &proposed);
    QTest::keyClick(w->lossTable, Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(QFileInfo::exists(csv));
    w->activateWindow();  // the offscreen platform gives the window back no activation
    QVERIFY(QTest::qWaitForWindowActive(w));
    AnswerFileDialog(pdf, nullptr);
    QTest::keyClick(w->lossTable, Qt::Key_D, Qt::AltModifier);
    QTRY_VERIFY(QFileInfo::exists(pdf));
    QTest::keyClick(w, Qt::Key_Escape);
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
  QVERIFY(opened);
  QVERIFY(!QApplication::activeModalWidget());
  QVERIFY(shell.form->lossPanel->exitButton->isEnabled());
  // The file proposed lies in the suite folder.
  QVERIFY2(proposed.startsWith(QString::fromStdString(shell.suite.path()) + "/relatorio-perdas-"), qPrintable(proposed));
  QCOMPARE(Shown(shell.messages), QStringList({QString::fromUtf8("Relatório gravado em ") + csv + ".",
                                               QString::fromUtf8("Relatório gravado em ") + pdf + "."}));
  QFile file(csv);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  QCOMPARE(lines.size(), 4);  // the header, two losses, nothing after the last line end
  QVERIFY(lines[1].contains(";Morfina;"));
  QVERIFY(PdfText(pdf).contains(QString::fromUtf8("Motivo: 2 - Avaria")));
}

// In the search panel "Relatório" stands outside the tab order (the panel's own order stays
// as it is); F9 presses it there, the loss panel's F9 being off while the search is open.
void ReportWindowTest::openedFromTheSearch() {
  ShellFixture shell;
  QVERIFY(shell.Start());
  shell.Login("MARIA", "abc123");
  QVERIFY(QTest::qWaitFor([&] { return shell.form->lossPanel->isVisible(); }));
  QTest::keyClick(shell.form->lossPanel->searchButton, Qt::Key_Space);
  auto* search = shell.form->findChild<LossSearchPanel*>();
  QVERIFY(search && search->isVisible());
  QCOMPARE(search->reportButton->accessibleName(), QString::fromUtf8("Relatório"));
  QCOMPARE(search->reportButton->focusPolicy(), Qt::NoFocus);
  int opened = 0;
  WhenModal([&](QWidget* modal) { opened += qobject_cast<LossReportWindow*>(modal) != nullptr; });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
  QCOMPARE(opened, 1);
  QVERIFY(search->isVisible());  // the search stays open under the report
  WhenModal([&](QWidget* modal) { opened += qobject_cast<LossReportWindow*>(modal) != nullptr; });
  search->reportButton->click();
  QCOMPARE(opened, 2);
}

void ReportWindowTest::chartSeries() {
  ReportSuite s(10);
  LossReportWindow window(s.dm, "11222333000181");
  window.show();
  QVERIFY(QTest::qWaitFor([&] { return window.report() != nullptr; }, 20000));
  const auto series = window.chart()->series();
  QCOMPARE(series.size(), 1);
  auto* bars = qobject_cast<QBarSeries*>(series[0]);
  QVERIFY(bars);
  QStringList sets;
  for (QBarSet* set : bars->barSets()) {
    QStringList values;
    for (int i = 0; i < set->count(); ++i) values << QString::number(set->at(i));
    sets << set->label() + "=" + values.join(',');
  }
  // One month, ten losses: two of each of the five motives.
  QCOMPARE(sets, QStringList({"1 - Furto / Roubo=2", "2 - Avaria=2", "3 - Vencimento=2", "5 - Perda no processo=2",
                              "6 - Coleta para controle de qualidade=2"}));
  QCOMPARE(window.motiveTable->model()->rowCount(), 5);
  QCOMPARE(window.componentTable->model()->index(3, 0).data().toString(), QString::fromUtf8("Ácido ascórbico"));
  QCOMPARE(window.componentTable->model()->index(3, 2).data().toString(), QString("4 g"));
}

// "Cancelar leitura" stops the read under way: the report shown before stays, and what the
// read would have given never replaces it.
void ReportWindowTest::cancelledRead() {
  ReportSuite s(10);
  LossReportWindow window(s.dm, "11222333000181");
  window.show();
  QVERIFY(QTest::qWaitFor([&] { return window.report() != nullptr; }, 20000));
  const LossReportReader::Result* before = window.report();
  QVERIFY(!window.cancelReadButton->isEnabled());
  window.componentEdit->setText("Morfina");
  window.generate();
  QVERIFY(window.reading());
  QVERIFY(window.cancelReadButton->isEnabled());
  QVERIFY(window.progress->isVisibleTo(&window));
  // Pressed at once, before the read can have come back (its mnemonic clicks a moment later).
  window.cancelReadButton->click();
  QVERIFY(!window.reading());
  QCOMPARE(window.statusLabel->text(), QString("Leitura cancelada."));
  QVERIFY(!window.progress->isVisibleTo(&window));
  QTest::qWait(300);
  QCOMPARE(window.report(), before);
  QCOMPARE(int(window.report()->rows.size()), 10);
}

// A period that is no period is told, the focus goes back to the date to mend, and the
// report shown stays.
void ReportWindowTest::periodRefused_data() {
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("fromFocused");
  QTest::newRow("no such day") << "32/01/26" << "31/01/26"
                               << QString::fromUtf8("A data inicial (32/01/26) não é uma data válida.") << true;
  QTest::newRow("no such month") << "01/01/26" << "01/13/26"
                                 << QString::fromUtf8("A data final (01/13/26) não é uma data válida.") << false;
  QTest::newRow("the end before the beginning")
      << "10/02/26" << "09/02/26" << QString::fromUtf8("A data final é anterior à inicial.") << false;
}

void ReportWindowTest::periodRefused() {
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(QString, message);
  QFETCH(bool, fromFocused);
  ReportSuite s(3);
  LossReportWindow window(s.dm, "11222333000181");
  window.show();
  QVERIFY(QTest::qWaitFor([&] { return window.report() != nullptr; }, 20000));
  const LossReportReader::Result* before = window.report();
  window.fromEdit->setText(from);
  window.toEdit->setText(to);
  window.runButton->setFocus();
  window.runButton->click();
  QVERIFY(!window.reading());
  QCOMPARE(Shown(s.messages), QStringList({message}));
  QCOMPARE(QApplication::focusWidget(), fromFocused ? window.fromEdit : window.toEdit);
  QCOMPARE(window.report(), before);
}

void ReportWindowTest::componentAsTheSearchTakesIt_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("losses");
  QTest::newRow("a synonym stands for its component") << "morfa" << "Morfina" << 2;
  QTest::newRow("capitalised as the register spells names") << "VITAMINA b" << "Vitamina B" << 2;
  QTest::newRow("no component begins so") << "Xarope" << "Xarope" << 0;
}

void ReportWindowTest::componentAsTheSearchTakesIt() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(int, losses);
  ReportSuite s(10);
  s.Exec("insert into COMPONEN (CODIGO, COMPONENTE) values ('C1', 'Morfina')");
  s.Exec("insert into SINONIMO (APELIDO, CODIGO) values ('Morfa', 'C1')");
  LossReportWindow window(s.dm, "11222333000181");
  window.show();
  QVERIFY(QTest::qWaitFor([&] { return window.report() != nullptr; }, 20000));
  window.componentEdit->setText(typed);
  window.runButton->click();
  QCOMPARE(window.componentEdit->text(), shown);
  QVERIFY(QTest::qWaitFor([&] { return !window.reading(); }, 20000));
  QCOMPARE(int(window.report()->rows.size()), losses);
  QVERIFY(s.messages.shown.empty());
}

void ReportWindowTest::pdfReadBack() {
  ReportSuite s(130);  // more losses than a page holds
  LossReportWindow window(s.dm, "11222333000181");
  window.resize(1000, 660);
  window.show();
  QVERIFY(QTest::qWaitFor([&] { return window.report() != nullptr; }, 20000));
  const LossReportReader::Result& report = *window.report();
  const QString path = QString::fromStdString(s.suite.file("perdas.pdf"));
  QVERIFY(WriteLossReportPdf(path, {"11222333000181", report.filter, report.rows, report.totals}));
  const QString text = PdfText(path);
  QVERIFY2(text.contains(QString::fromUtf8("Relatório de Perdas")), qPrintable(text.left(400)));
  QVERIFY(text.contains("CNPJ: 11222333000181"));
  QVERIFY(text.contains(QString::fromUtf8("Período: ") + Utf8(DescribePeriod(report.filter))));
  QVERIFY(text.contains(QString::fromUtf8("Motivo: todos; Componente: todos; Somente controlados: não; Estação: todas")));
  QVERIFY(text.contains(QString::fromUtf8("Álcool etílico 70%")));
  QVERIFY(text.contains("B12-240311"));
  // Every column on the page, the last one too, and a loss's cells in their columns' order.
  QVERIFY(text.contains(QString::fromUtf8("Respons\u00E1vel")));
  QVERIFY(text.contains(QRegularExpression(QString::fromUtf8("Morfina +01\\d+ +MF-2401 +Farmaqu\u00EDmica +Almoxarifado +1,5 +g +2 +Avaria +01 +Ana"))));
  QVERIFY(text.contains("Totais por motivo"));
  QVERIFY(text.contains("Totais por componente"));
  QVERIFY(text.contains(QString::fromUtf8("Perdas por motivo e mês")));  // the chart's title
  // Every page numbered, out of the whole.
  const qsizetype pages = text.count('\f');
  QVERIFY(pages >= 4);
  QVERIFY(text.contains(QString::fromUtf8("Página 1 de %1").arg(pages)));
  QVERIFY(text.contains(QString::fromUtf8("Página %1 de %1").arg(pages)));

  const QByteArray screens = qgetenv("KES_SCREENSHOT_DIR");
  if (!screens.isEmpty()) {
    window.views->setCurrentIndex(0);
    QVERIFY(window.grab().save(QString::fromLocal8Bit(screens) + "/20-report.png"));
    QCOMPARE(QProcess::execute("pdftoppm", {"-f", "1", "-l", "1", "-r", "70", "-png", "-singlefile", path,
                                            QString::fromLocal8Bit(screens) + "/21-report-pdf"}),
             0);
    window.views->setCurrentIndex(2);
    QVERIFY(window.grab().save(QString::fromLocal8Bit(screens) + "/22-report-chart.png"));
  }
}

QTEST_MAIN(ReportWindowTest)
#include "test_report_window.moc"
