/*
 * Runs the losses report window: the constructor builds the controls, fills the period with the
 * current month and the stations, and starts the first read. Each read gets a request number that
 * is kept in pending_. The reader thread's result is queued to the screen's thread, and showReport
 * drops it unless its number is still pending_, so cancelling, closing or starting a newer read
 * makes older results vanish. A shown result is kept in shown_, which the table models and the
 * CSV, PDF and print paths all read; those paths do nothing until a report has been shown.
 */
#include "ui/report/loss_report_window.h"

#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "data/component_lookup.h"
#include "data/component_name.h"
#include "store/data_module.h"
#include "data/loss_report_csv.h"
#include "platform/messages.h"
#include "platform/suite_paths.h"
#include "platform/text.h"
#include "ui/report/loss_report_chart.h"
#include "ui/report/loss_report_pdf.h"
#include "ui/report/report_table_model.h"
#include "ui/widgets/focus_chain.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// The typed component is cut to this many characters before the synonym lookup and the search.
constexpr std::size_t kComponentNameWidth = 70;  // PERDAS.COMPONENTE

// "2026-05-01" for file names.
std::string IsoDate(int32_t days) {
  const CivilDate d = CivilFromDays(days);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// Groups digits by threes with dots: 1234567 becomes "1.234.567" (a dot goes before positions 1
// and 4, where 6 and 3 digits remain), and 999 gets none.
std::string ThousandsText(std::size_t n) {
  std::string digits = std::to_string(n), text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i && (digits.size() - i) % 3 == 0) text += '.';
    text += digits[i];
  }
  return text;
}

}  // namespace

LossReportWindow::LossReportWindow(DataModule& dm, std::string storeCnpj, QWidget* parent)
    : QDialog(parent), dm_(dm), storeCnpj_(std::move(storeCnpj)) {
  setModal(true);
  buildControls();
  // The window opens on the current month, and the same filter starts the first read below, so the
  // edits show what is being read.
  const LossReportFilter month = CurrentMonthFilter(Today());
  fromEdit->setText(ToQString(FormatDateBr(month.from)));
  toEdit->setText(ToQString(FormatDateBr(month.to)));
  RunHandler([&] {
    Connection& connection = dm_.stockDb.connection();
    for (const std::string& station : connection.use([&] { return LossStations(connection); }, true))
      stationBox->addItem(ToQString(station));
  });

  connect(runButton, &QPushButton::clicked, this, [this] { RunHandler([&] { generate(); }); });
  connect(cancelReadButton, &QPushButton::clicked, this, [this] { cancelRead(); });
  connect(csvButton, &QPushButton::clicked, this, [this] { RunHandler([&] { saveCsv(); }); });
  connect(pdfButton, &QPushButton::clicked, this, [this] { RunHandler([&] { savePdf(); }); });
  connect(printButton, &QPushButton::clicked, this, [this] { RunHandler([&] { print(); }); });
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  progressTimer_.setInterval(100);
  connect(&progressTimer_, &QTimer::timeout, this, [this] { showProgress(); });

  // The reader hands its result over to the screen's thread; a window gone meanwhile gets nothing.
  QPointer<LossReportWindow> self(this);
  // The callback runs on the reader's thread. The result goes into a shared_ptr so the queued
  // lambda can be copied, and invokeMethod on qApp with Qt::QueuedConnection runs showReport on
  // the screen's thread.
  reader_ = std::make_unique<LossReportReader>(
      dm_.stockDb.connectParams(), [self](LossReportReader::Result result) {
        auto shared = std::make_shared<LossReportReader::Result>(std::move(result));
        QMetaObject::invokeMethod(
            qApp, [self, shared] {
              if (self) RunHandler([&] { self->showReport(shared); });
            },
            Qt::QueuedConnection);
      });
  setReading(false);
  // focusTableWhenShown_ stays false here, so the first report leaves the focus in the filters.
  startRead(month);
  fromEdit->setFocus(Qt::OtherFocusReason);
}

LossReportWindow::~LossReportWindow() {
  reader_.reset();  // stops its thread before the window's parts go
}

QChart* LossReportWindow::chart() const { return chartView->chart(); }

bool LossReportWindow::readFilter(LossReportFilter& filter) {
  const auto day = [](QLineEdit* edit, const char* which) -> std::optional<int32_t> {
    const std::string text = FromQString(edit->text());
    const std::optional<int32_t> parsed = ParseDateBr(text, CurrentYear());
    if (!parsed) {
      ShowMessage(std::string("A data ") + which + " (" + text + ") n\xE3o \xE9 uma data v\xE1lida.");
      edit->setFocus(Qt::OtherFocusReason);
    }
    return parsed;
  };
  // The start date is checked first, so when both are wrong only its message shows and the focus
  // lands on it.
  const std::optional<int32_t> from = day(fromEdit, "inicial");
  if (!from) return false;
  const std::optional<int32_t> to = day(toEdit, "final");
  if (!to) return false;
  if (*to < *from) {
    ShowMessage("A data final \xE9 anterior \xE0 inicial.");
    toEdit->setFocus(Qt::OtherFocusReason);
    return false;
  }
  filter.from = *from;
  filter.to = *to;
  filter.motive = motiveBox->currentIndex();  // "Todos" is 0, the motives 1 to 9
  filter.controlledOnly = controlledBox->isChecked();
  // Index 0 is "Todas", which leaves the station empty so no station is filtered.
  filter.station = stationBox->currentIndex() > 0 ? FromQString(stationBox->currentText()) : std::string();
  // The component as the search takes it: capitalised as the register spells names, and a
  // synonym stands for its component, whose name the edit then shows.
  const std::string typed = TrimSpaces(FromQString(componentEdit->text()));
  filter.component.clear();
  if (!typed.empty()) {
    const std::string name = CutTo(NormalizeComponentName(typed), kComponentNameWidth);
    std::string resolved;
    // A name with no synonym is searched as typed, after normalising, and the edit shows it
    // normalised.
    if (!ResolveSynonym(dm_, name, resolved)) resolved = name;
    componentEdit->setText(ToQString(resolved));
    filter.component = resolved;
  }
  return true;
}

void LossReportWindow::generate() {
  LossReportFilter filter;
  if (!readFilter(filter)) return;
  // Only a read asked for with Gerar moves the focus to the table when it arrives.
  focusTableWhenShown_ = true;
  startRead(filter);
}

void LossReportWindow::startRead(const LossReportFilter& filter) {
  // Ids start at 1 and only grow, so 0 never names a request and a pending_ of 0 means none; a
  // newer request makes the result of an older one fail the check in showReport.
  pending_ = ++lastRequest_;
  reader_->request(pending_, filter);
  setReading(true);
}

void LossReportWindow::cancelRead() {
  if (!pending_) return;
  reader_->cancel();
  // With pending_ at 0, a result the reader still delivers is dropped in showReport.
  pending_ = 0;
  setReading(false);
  statusLabel->setText(QStringLiteral("Leitura cancelada."));
  runButton->setFocus(Qt::OtherFocusReason);
}

void LossReportWindow::setReading(bool reading) {
  progress->setVisible(reading);
  cancelReadButton->setEnabled(reading);
  if (reading) {
    statusLabel->setText(QStringLiteral("Lendo as perdas..."));
    // Every 100 ms, showProgress puts the count of rows read so far on the status.
    progressTimer_.start();
  } else {
    progressTimer_.stop();
  }
}

void LossReportWindow::showProgress() {
  if (pending_)
    statusLabel->setText(QStringLiteral("Lendo as perdas... ") + QString::fromStdString(ThousandsText(reader_->rowsRead())));
}

void LossReportWindow::showReport(std::shared_ptr<LossReportReader::Result> result) {
  if (result->request != pending_) return;  // cancelled, or replaced by a newer read
  pending_ = 0;
  setReading(false);
  if (result->error) {
    statusLabel->clear();
    // The error goes up to the caller, the RunHandler in the queued lambda, while the previous
    // report and shown_ stay as they were.
    std::rethrow_exception(result->error);
  }
  shown_ = result;
  // The loss cells capture this shared_ptr, which keeps the rows alive; the totals cells hold
  // references into the same result, and shown_ keeps it until the next report replaces all three
  // models.
  const std::shared_ptr<const LossReportReader::Result> report = shown_;
  lossModel_->reset(int(report->rows.size()),
                    [report](int row, int column) { return LossReportCells(report->rows[row])[column]; });
  const auto totalCell = [](const std::vector<LossTotal>& totals) {
    return [&totals](int row, int column) {
      const LossTotal& total = totals[row];
      // Columns 0, 1 and 2 follow the headers from TotalsHeaders: name, number of losses,
      // quantities.
      return column == 0 ? total.name : column == 1 ? std::to_string(total.losses) : FormatQuantities(total.quantities);
    };
  };
  motiveModel_->reset(int(report->totals.byMotive.size()), totalCell(report->totals.byMotive));
  componentModel_->reset(int(report->totals.byComponent.size()), totalCell(report->totals.byComponent));
  // QChartView::setChart releases the old chart without deleting it, so it is taken first and
  // deleted once the new one is in.
  QChart* old = chartView->chart();
  chartView->setChart(MakeLossChart(report->totals.monthly));
  delete old;
  // A count of 1 gives "1 perda"; any other count, 0 included, takes the plural.
  statusLabel->setText(QString::fromStdString(ThousandsText(report->rows.size())) +
                       (report->rows.size() == 1 ? QStringLiteral(" perda") : QStringLiteral(" perdas")));
  if (focusTableWhenShown_) {
    focusTableWhenShown_ = false;
    views->setCurrentWidget(lossTable);
    lossTable->setFocus(Qt::OtherFocusReason);
    if (!report->rows.empty()) lossTable->setCurrentIndex(lossModel_->index(0, 0));
  }
  emit reportShown();
}

QString LossReportWindow::askFile(const QString& caption, const QString& extension, const QString& filter) {
  // Without a report the dates are empty; every caller returns before this when nothing is shown.
  const std::string from = shown_ ? IsoDate(shown_->filter.from) : std::string();
  const std::string to = shown_ ? IsoDate(shown_->filter.to) : std::string();
  const QString proposed = QString::fromStdString(dm_.suite().path() + "/relatorio-perdas-" + from + "-a-" + to) + extension;
  return QFileDialog::getSaveFileName(this, caption, proposed, filter, nullptr, QFileDialog::DontUseNativeDialog);
}

void LossReportWindow::saveCsv() {
  if (!shown_) return;
  const QString path = askFile(QStringLiteral("Salvar o relat\u00F3rio em CSV"), QStringLiteral(".csv"),
                               QStringLiteral("CSV (*.csv)"));
  if (path.isEmpty()) return;
  // Index 0 of the box is Windows-1252 and index 1 is UTF-8.
  const CsvEncoding encoding = csvEncodingBox->currentIndex() == 1 ? CsvEncoding::Utf8 : CsvEncoding::Cp1252;
  const std::string file = FromQString(path);
  // The writer gets the path in the local 8-bit encoding, while the message shows the path as
  // FromQString gives it.
  if (WriteLossReportCsv(path.toLocal8Bit().toStdString(), shown_->rows, encoding))
    ShowMessage("Relat\xF3rio gravado em " + file + ".");
  else
    ShowMessage("N\xE3o foi poss\xEDvel gravar o arquivo " + file + ".");
}

void LossReportWindow::savePdf() {
  if (!shown_) return;
  const QString path = askFile(QStringLiteral("Salvar o relat\u00F3rio em PDF"), QStringLiteral(".pdf"),
                               QStringLiteral("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  const std::string file = FromQString(path);
  if (WriteLossReportPdf(path, {storeCnpj_, shown_->filter, shown_->rows, shown_->totals}))
    ShowMessage("Relat\xF3rio gravado em " + file + ".");
  else
    ShowMessage("N\xE3o foi poss\xEDvel gravar o arquivo " + file + ".");
}

void LossReportWindow::print() {
  if (!shown_) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(QStringLiteral("Relat\u00F3rio de Perdas"));
  QPrintDialog dialog(&printer, this);
  // Cancelling the print dialog prints nothing and shows no message.
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PaintLossReport(printer, {storeCnpj_, shown_->filter, shown_->rows, shown_->totals}))
    ShowMessage("N\xE3o foi poss\xEDvel imprimir o relat\xF3rio.");
}

bool LossReportWindow::eventFilter(QObject* watched, QEvent* event) {
  // Enter in a filter moves on, as Tab would; on a button it presses the button.
  if (event->type() == QEvent::KeyPress && IsEnterKey(static_cast<QKeyEvent*>(event))) {
    auto* control = qobject_cast<QWidget*>(watched);
    auto* box = qobject_cast<QComboBox*>(watched);
    // While a combo's list is open, Enter stays with the combo to pick the item. Only the controls
    // this filter is installed on, the filter edits and boxes and the encoding box, get here.
    if (control && !(box && box->view()->isVisible())) {
      FocusNextInTabOrder(control);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void LossReportWindow::done(int result) {
  // Closing drops a read under way.
  if (pending_) reader_->cancel();
  pending_ = 0;
  // Stops the progress timer so no tick runs after the window closes.
  setReading(false);
  QDialog::done(result);
}
