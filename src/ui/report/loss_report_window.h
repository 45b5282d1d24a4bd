#pragma once
// The window "Relatório de Perdas": the filters (period, motive, component, controlled
// substances only, station), the losses of the filter in a table, their totals by motive
// and by component, and a bar chart of the losses per motive and month; the report saved
// as CSV or PDF, or printed. Modal and keyboard-first: Enter walks the filters and presses
// the button it stands on, Esc closes. The losses are read on a thread of their own
// (LossReportReader), so the window never waits: it shows how many have been read, and
// "Cancelar leitura" stops the read. It only reads.
#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

#include "data/loss_report_reader.h"

class DataModule;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class ReportTableModel;

class LossReportWindow : public QDialog {
  Q_OBJECT
 public:
  // Reads through a connection of its own made with the parameters of dm's suite database
  // connection; the stations and the synonyms are read on dm's own. `storeCnpj` heads the PDF.
  // The report of the current month is read as the window opens.
  LossReportWindow(DataModule& dm, std::string storeCnpj, QWidget* parent = nullptr);
  ~LossReportWindow() override;

  // "Gerar": reads the report of the filters (a filter that is not valid is told instead).
  void generate();
  // "Cancelar leitura".
  void cancelRead();
  // Saves the report shown, asking for the file (the suite folder proposed).
  void saveCsv();
  void savePdf();
  void print();

  // The report shown (nullptr before the first one); a read under way.
  const LossReportReader::Result* report() const { return shown_.get(); }
  bool reading() const { return pending_ != 0; }
  QChart* chart() const;

  QLineEdit* fromEdit = nullptr;
  QLineEdit* toEdit = nullptr;
  QComboBox* motiveBox = nullptr;
  QLineEdit* componentEdit = nullptr;
  QCheckBox* controlledBox = nullptr;
  QComboBox* stationBox = nullptr;
  QPushButton* runButton = nullptr;
  QTabWidget* views = nullptr;
  QTableView* lossTable = nullptr;
  QTableView* motiveTable = nullptr;
  QTableView* componentTable = nullptr;
  QChartView* chartView = nullptr;
  QLabel* statusLabel = nullptr;
  QProgressBar* progress = nullptr;
  QPushButton* cancelReadButton = nullptr;
  QComboBox* csvEncodingBox = nullptr;
  QPushButton* csvButton = nullptr;
  QPushButton* pdfButton = nullptr;
  QPushButton* printButton = nullptr;
  QPushButton* closeButton = nullptr;

 signals:
  // A report has been put on the screen (table, totals and chart).
  void reportShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void buildControls();
  bool readFilter(LossReportFilter& filter);
  void startRead(const LossReportFilter& filter);
  void showReport(std::shared_ptr<LossReportReader::Result> result);
  void setReading(bool reading);
  void showProgress();
  // The file to save into ("" when the user gave up).
  QString askFile(const QString& caption, const QString& extension, const QString& filter);

  DataModule& dm_;
  std::string storeCnpj_;
  ReportTableModel* lossModel_ = nullptr;
  ReportTableModel* motiveModel_ = nullptr;
  ReportTableModel* componentModel_ = nullptr;
  std::unique_ptr<LossReportReader> reader_;
  uint64_t lastRequest_ = 0;
  uint64_t pending_ = 0;  // the request awaited; 0: none
  bool focusTableWhenShown_ = false;
  QTimer progressTimer_;
  std::shared_ptr<const LossReportReader::Result> shown_;
};
