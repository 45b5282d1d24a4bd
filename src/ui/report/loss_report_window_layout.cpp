// The controls of the report window and where they stand.
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "data/loss_motives.h"
#include "data/loss_report.h"
#include "ui/losses/panel_fonts.h"
#include "ui/report/loss_report_window.h"
#include "ui/report/report_table_model.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// Labels are bold and right-aligned, so each one ends next to the control it names.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, const QRect& geometry) {
  auto* label = new QLabel(ToQString(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(ArialFont(13, true));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setGeometry(geometry);
  return label;
}

template <typename Control>
Control* MakeControl(QWidget* parent, const char* name, QLabel* label, const QRect& geometry) {
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setFont(ArialFont(13, false));
  control->setGeometry(geometry);
  // Controls made without a label, such as the checkbox, skip the binding.
  if (label) BindLabel(label, control);
  return control;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(ArialFont(13, true));
  // The accessible name drops the '&' that marks the Alt shortcut, so "&Gerar" is read as "Gerar".
  button->setAccessibleName(button->text().remove(QLatin1Char('&')));
  button->setGeometry(geometry);
  return button;
}

QTableView* MakeTable(QWidget* parent, const char* name, const char* accessibleName, ReportTableModel* model) {
  auto* table = new QTableView(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setAccessibleName(ToQString(accessibleName));
  table->setFont(ArialFont(12, false));
  table->setModel(model);
  // The tables are read-only and select whole rows. With tab key navigation off, Tab leaves the
  // table instead of walking its cells, which keeps the window's own tab order.
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setTabKeyNavigation(false);
  table->setWordWrap(false);
  table->verticalHeader()->hide();
  // The vertical header is hidden, but its default section size still sets every row to 20 pixels
  // high.
  table->verticalHeader()->setDefaultSectionSize(20);
  table->horizontalHeader()->setHighlightSections(false);
  return table;
}

// The three columns match the cell function showReport gives the totals models: name, losses,
// quantities.
std::vector<std::string> TotalsHeaders(const char* first) {
  return {first, "Perdas", "Quantidades por unidade"};
}

}  // namespace

void LossReportWindow::buildControls() {
  setObjectName(QStringLiteral("FormRelatorioPerdas"));
  setWindowTitle(QStringLiteral("Relat\u00F3rio de Perdas"));
  setAccessibleName(windowTitle());
  // The geometries below are fixed pixel positions laid out for this 1000 by 660 size.
  resize(1000, 660);

  fromEdit = MakeControl<QLineEdit>(this, "EditDe", MakeLabel(this, "LabelDe", "De", {8, 12, 90, 24}), {104, 12, 96, 24});
  toEdit = MakeControl<QLineEdit>(this, "EditAte", MakeLabel(this, "LabelAte", "At\xE9", {204, 12, 40, 24}),
                                  {250, 12, 96, 24});
  // Two digits each for day, month and year, all of them required; '_' shows the places not yet
  // typed.
  fromEdit->setInputMask(QStringLiteral("99/99/99;_"));
  toEdit->setInputMask(QStringLiteral("99/99/99;_"));
  motiveBox = MakeControl<QComboBox>(this, "ComboMotivo", MakeLabel(this, "LabelMotivo", "Motivo", {350, 12, 64, 24}),
                                     {420, 12, 330, 24});
  motiveBox->addItem(QStringLiteral("Todos"));
  for (int i = 0; i < kMotiveCount; ++i) motiveBox->addItem(ToQString(MotiveCaption(i + 1, kLossMotives[i])));
  motiveBox->setMaxVisibleItems(kMotiveCount + 1);

  componentEdit = MakeControl<QLineEdit>(
      this, "EditComponente", MakeLabel(this, "LabelComponente", "Componente", {8, 44, 90, 24}), {104, 44, 330, 24});
  controlledBox = MakeControl<QCheckBox>(this, "CheckControlados", nullptr, {446, 44, 200, 24});
  controlledBox->setText(QStringLiteral("Somente controlados"));
  controlledBox->setAccessibleName(controlledBox->text());
  stationBox = MakeControl<QComboBox>(this, "ComboEstacao",
                                      MakeLabel(this, "LabelEstacao", "Esta\xE7\xE3o", {650, 44, 64, 24}),
                                      {720, 44, 80, 24});
  // Index 0, "Todas", means no station; the constructor appends the stations it reads after it.
  stationBox->addItem(QStringLiteral("Todas"));
  runButton = MakeButton(this, "BotGerar", "&Gerar", {820, 26, 160, 32});
  runButton->setDefault(true);  // Enter where nothing else takes it

  // The model right-aligns number columns; in the totals tables only column 1, the count of
  // losses, is a number column.
  lossModel_ = new ReportTableModel(LossReportHeaders(), &IsNumberColumn, this);
  motiveModel_ = new ReportTableModel(TotalsHeaders("Motivo"), [](int c) { return c == 1; }, this);
  componentModel_ = new ReportTableModel(TotalsHeaders("Componente"), [](int c) { return c == 1; }, this);

  views = new QTabWidget(this);
  views->setObjectName(QStringLiteral("AbasRelatorio"));
  views->setAccessibleName(QStringLiteral("Vistas do relat\u00F3rio"));
  views->setGeometry(8, 80, 984, 520);
  // The table is made without a parent because addTab reparents it into the tab widget, as it does
  // with the totals page and the chart view.
  lossTable = MakeTable(nullptr, "GradePerdas", "Perdas", lossModel_);
  const int lossWidths[] = {62, 190, 90, 90, 120, 100, 80, 50, 30, 200, 50, 100};
  for (int c = 0; c < int(std::size(lossWidths)); ++c) lossTable->setColumnWidth(c, lossWidths[c]);
  views->addTab(lossTable, QStringLiteral("&Perdas"));

  auto* totals = new QWidget;
  totals->setObjectName(QStringLiteral("PainelTotais"));
  motiveTable = MakeTable(totals, "GradeTotaisMotivo", "Totais por motivo", motiveModel_);
  componentTable = MakeTable(totals, "GradeTotaisComponente", "Totais por componente", componentModel_);
  motiveTable->setGeometry(4, 4, 470, 480);
  componentTable->setGeometry(482, 4, 490, 480);
  motiveTable->setColumnWidth(0, 250);
  componentTable->setColumnWidth(0, 260);
  for (QTableView* table : {motiveTable, componentTable}) {
    table->setColumnWidth(1, 60);
    // The quantities column takes whatever width is left in each table.
    table->horizontalHeader()->setStretchLastSection(true);
  }
  views->addTab(totals, QStringLiteral("&Totais"));

  chartView = new QChartView;
  chartView->setObjectName(QStringLiteral("GraficoPerdas"));
  chartView->setAccessibleName(QStringLiteral("Gr\u00E1fico de perdas por motivo e m\u00EAs"));
  chartView->setRenderHint(QPainter::Antialiasing);
  // The '&' marks give the tabs the shortcuts Alt+P, Alt+T and Alt+O.
  views->addTab(chartView, QStringLiteral("Gr\u00E1fic&o"));

  statusLabel = new QLabel(this);
  statusLabel->setObjectName(QStringLiteral("LabelSituacao"));
  statusLabel->setFont(ArialFont(13, true));
  statusLabel->setGeometry(8, 610, 220, 36);
  progress = new QProgressBar(this);
  progress->setObjectName(QStringLiteral("BarraLeitura"));
  progress->setAccessibleName(QStringLiteral("Leitura das perdas"));
  // A range of 0 to 0 makes the bar a busy indicator; the count of rows read is shown as text on
  // the status instead, since the read has no known end.
  progress->setRange(0, 0);
  progress->setTextVisible(false);
  progress->setGeometry(232, 618, 90, 20);
  cancelReadButton = MakeButton(this, "BotCancelarLeitura", "Cancela&r leitura", {326, 610, 130, 36});
  csvEncodingBox = MakeControl<QComboBox>(
      this, "ComboCodificacao", MakeLabel(this, "LabelCodificacao", "CSV em", {458, 610, 60, 36}), {522, 616, 120, 24});
  // The order matters: saveCsv takes index 1 as UTF-8 and anything else as Windows-1252.
  csvEncodingBox->addItem(QStringLiteral("Windows-1252"));
  csvEncodingBox->addItem(QStringLiteral("UTF-8"));
  csvButton = MakeButton(this, "BotCsv", "&CSV...", {648, 610, 80, 36});
  pdfButton = MakeButton(this, "BotPdf", "P&DF...", {732, 610, 80, 36});
  printButton = MakeButton(this, "BotImprimir", "&Imprimir...", {816, 610, 96, 36});
  closeButton = MakeButton(this, "BotFechar", "&Fechar", {916, 610, 76, 36});

  // The whole tab order runs through the filters, then the tabs and their views, then the bottom
  // row; setTabOrder chains each pair in turn.
  QWidget* order[] = {fromEdit,  toEdit,         motiveBox,       componentEdit, controlledBox, stationBox,
                      runButton, views,          lossTable,       motiveTable,   componentTable, chartView,
                      cancelReadButton, csvEncodingBox, csvButton, pdfButton, printButton,  closeButton};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
  // Only these controls get the filter where Enter moves on; the buttons keep Enter to press
  // themselves.
  for (QWidget* filter : {static_cast<QWidget*>(fromEdit), static_cast<QWidget*>(toEdit),
                          static_cast<QWidget*>(motiveBox), static_cast<QWidget*>(componentEdit),
                          static_cast<QWidget*>(controlledBox), static_cast<QWidget*>(stationBox),
                          static_cast<QWidget*>(csvEncodingBox)})
    filter->installEventFilter(this);
}
