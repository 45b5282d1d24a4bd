// The loss panel's controls: fields and labels at their places, the top row, the table,
// the busy label, the quantity hint and the context menu.
#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "data/loss_motives.h"
#include "data/loss_rules.h"
#include "ui/losses/entry_panel.h"
#include "ui/losses/panel_fonts.h"
#include "ui/losses/quantity_edit.h"
#include "ui/losses/screen_color.h"
#include "ui/widgets/db_combo_box.h"
#include "ui/widgets/db_date_edit.h"
#include "ui/widgets/db_edit.h"
#include "ui/widgets/db_grid.h"
#include "ui/widgets/db_navigator.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/widget_support.h"

namespace {

// Labels end here, fields start here.
constexpr int kLabelRight = 254;
// Fields start 7 px right of the labels' right edge at 254. Every label, field and order-button
// row is kFieldHeight (21 px) high.
constexpr int kFieldLeft = 261;
constexpr int kFieldHeight = 21;

// The rows from top to bottom.
enum Row { RowCodigo, RowData, RowComponente, RowQuantidade, RowLote, RowFornecedor, RowLocal, RowDcb,
           RowMotivo, RowJustificativa, RowResponsavel, RowCnpj };
// Indexed by Row, so entries must stay in the enum's order, twelve in all. For example, RowLote is
// 4, which puts the lot label and field at y = 210.
constexpr int kRowTop[] = {96, 124, 153, 181, 210, 238, 267, 295, 324, 352, 381, 410};

// The text colour of the "Pesquisa" button.
const QColor kMaroon(0x80, 0x00, 0x00);

QFont LabelFont() {
  QFont font;
  // The first installed family of the list is used. A pixel size keeps the label height
  // independent of the screen's point scaling.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

// A right-aligned bold navy label ending at x = 254 on the row's line.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* cp1252Text, int top) {
  auto* label = new QLabel(ToQString(cp1252Text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(LabelFont());
  SetEnabledTextColor(label, kScreenNavy);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Every label is 200 wide at x = 54, and right alignment makes its text end at 254 whatever its
  // length.
  const int width = 200;
  label->setGeometry(kLabelRight - width, top, width, kFieldHeight);
  return label;
}

template <class Control>
Control* MakeField(QWidget* parent, const char* name, const char* fieldName, int left, int top, int width) {
  // Control must offer setFieldName and setGeometry. The field name picks the column, and the data
  // source comes later through setFieldSource.
  auto* control = new Control(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setFont(ArialFont(13, false));
  control->setFieldName(fieldName);
  control->setGeometry(left, top, width, kFieldHeight);
  return control;
}

// The small reorder button left of a label's text.
QToolButton* MakeOrderButton(QWidget* parent, const char* name, QLabel* label, const char* cp1252Hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
  button->setArrowType(Qt::DownArrow);
  button->setToolTip(ToQString(cp1252Hint));
  button->setAccessibleName(ToQString(cp1252Hint));
  // The button sits 6 px left of the label's text and is 15 wide. Its top is centred in the 21-px
  // row: (21 - 14) / 2 = 3. For a text 30 px wide, x = 254 - 30 - 21 = 203. Because of this, the
  // button follows the label's text width.
  const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
  button->setGeometry(kLabelRight - textWidth - 6 - 15, label->y() + (kFieldHeight - 14) / 2, 15, 14);
  return button;
}

QPushButton* MakeMainButton(QWidget* parent, const char* name, const char* cp1252Caption, int left, int width,
                            const QColor& color) {
  auto* button = new QPushButton(ToQString(cp1252Caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFont(ArialFont(16, true));
  SetEnabledTextColor(button, color);
  // Main buttons share the navigator's top (15) and height (52), so the top row lines up.
  button->setGeometry(left, 15, width, 52);
  // Auto-default off keeps a focused main button from becoming a default button that Enter would
  // press.
  button->setAutoDefault(false);
  QString accessible = button->text();
  // The caption keeps "&" as the mnemonic (Alt+S for "&Sair"), but the accessible name reads
  // "Sair".
  accessible.remove(QLatin1Char('&'));
  button->setAccessibleName(accessible);
  return button;
}

}  // namespace

void LossEntryPanel::buildFields() {
  QLabel* labelCodigo = MakeLabel(this, "LabelCodigo", "C\xF3" "digo", kRowTop[RowCodigo]);
  stationEdit = MakeField<DBEdit>(this, "DBEdit7", "ESTACAO", kFieldLeft, kRowTop[RowCodigo], 27);
  // The code field starts after the station field and a 4-px gap: 261 + 27 + 4 = 292. Both are
  // disabled and shown only.
  codeEdit = MakeField<DBEdit>(this, "DBEdit8", "CODIGO", kFieldLeft + 27 + 4, kRowTop[RowCodigo], 86);
  stationEdit->setLabel(labelCodigo);
  // Takes whatever accessible name stationEdit has once its label is set, so both fields read
  // under the row's label.
  codeEdit->setAccessibleName(stationEdit->accessibleName());
  stationEdit->setEnabled(false);
  codeEdit->setEnabled(false);

  QLabel* labelData = MakeLabel(this, "LabelData", "Data", kRowTop[RowData]);
  dateEdit = MakeField<DBDateEdit>(this, "DBEditData", "DATA", kFieldLeft, kRowTop[RowData], 127);
  dateEdit->setLabel(labelData);

  QLabel* labelComponente =
      MakeLabel(this, "LabelComponente", "Produto/Componente", kRowTop[RowComponente]);
  componentEdit =
      MakeField<DBEdit>(this, "DBEditComponente", "COMPONENTE", kFieldLeft, kRowTop[RowComponente], 456);
  componentEdit->setLabel(labelComponente);

  QLabel* labelQuantidade = MakeLabel(this, "LabelQuantidade", "Quantidade", kRowTop[RowQuantidade]);
  // A QuantityEdit held as a DBEdit, placed by the same template.
  quantityEdit = MakeField<QuantityEdit>(this, "DBEdit67", "QUANTIDADE", kFieldLeft, kRowTop[RowQuantidade], 83);
  quantityEdit->setLabel(labelQuantidade);
  // The unit stands right of the quantity, borderless and bold, out of the tab order.
  unitEdit = MakeField<DBEdit>(this, "DBEditUnidade", "UNIDADE", kFieldLeft + 83 + 4,
                                    kRowTop[RowQuantidade], 33);
  unitEdit->setFrame(false);
  unitEdit->setFont(ArialFont(13, true));
  unitEdit->setFocusPolicy(Qt::ClickFocus);
  unitEdit->setAccessibleName(QStringLiteral("Unidade"));

  QLabel* labelLote = MakeLabel(this, "LabelLote", "Lote", kRowTop[RowLote]);
  lotEdit = MakeField<DBEdit>(this, "DBEditLoteC", "LOTE", kFieldLeft, kRowTop[RowLote], 227);
  lotEdit->setLabel(labelLote);

  QLabel* labelFornecedor = MakeLabel(this, "LabelFornecedor", "Fornecedor", kRowTop[RowFornecedor]);
  supplierEdit = MakeField<DBEdit>(this, "DBEdit1", "FORNECEDOR", kFieldLeft, kRowTop[RowFornecedor], 420);
  supplierEdit->setLabel(labelFornecedor);

  QLabel* labelLocal = MakeLabel(this, "LabelLocal", "Local", kRowTop[RowLocal]);
  locationBox = MakeField<DBComboBox>(this, "DBComboBox2", "LABORATORIO", kFieldLeft, kRowTop[RowLocal], 169);
  locationBox->setLabel(labelLocal);

  // Filled only by the component look-up.
  QLabel* labelDcb = MakeLabel(this, "LabelDcb", "DCB / Reg MS", kRowTop[RowDcb]);
  dcbEdit = MakeField<DBEdit>(this, "DBEdit4", "DCB", kFieldLeft, kRowTop[RowDcb], 145);
  dcbEdit->setLabel(labelDcb);
  // Disabled, so typing cannot change it and Tab passes it by.
  dcbEdit->setEnabled(false);

  QLabel* labelMotivo = MakeLabel(this, "LabelMotivo", "Motivo da Perda", kRowTop[RowMotivo]);
  motiveBox = MakeField<DBComboBox>(this, "DBComboBox1", "MOTIVO", kFieldLeft, kRowTop[RowMotivo], 225);
  motiveBox->setLabel(labelMotivo);
  // The motive list is filled once here from kLossMotives, and kMotiveCount rows show when it
  // opens.
  motiveBox->setItems(std::vector<std::string>(kLossMotives.begin(), kLossMotives.end()));
  motiveBox->setMaxVisibleItems(kMotiveCount);

  QLabel* labelJustificativa = MakeLabel(this, "LabelJustificativa", "Justificativa", kRowTop[RowJustificativa]);
  justificationEdit = MakeField<DBEdit>(this, "DBEdit2", "JUSTIFICATIVA", kFieldLeft, kRowTop[RowJustificativa], 313);
  justificationEdit->setLabel(labelJustificativa);

  QLabel* labelResponsavel =
      MakeLabel(this, "LabelResponsavel", "Respons\xE1vel", kRowTop[RowResponsavel]);
  responsibleEdit = MakeField<DBEdit>(this, "DBEdit3", "RESPONSAVEL", kFieldLeft, kRowTop[RowResponsavel], 141);
  responsibleEdit->setLabel(labelResponsavel);

  QLabel* labelCnpj = MakeLabel(this, "LabelCnpj", "CNPJ", kRowTop[RowCnpj]);
  storeCnpjEdit = MakeField<DBEdit>(this, "DBEdit9", "LOJA", kFieldLeft, kRowTop[RowCnpj], 121);
  storeCnpjEdit->setLabel(labelCnpj);
  // ClickFocus and disabled: like the code row, it is shown but not typed into.
  storeCnpjEdit->setFocusPolicy(Qt::ClickFocus);
  storeCnpjEdit->setEnabled(false);

  // Made after the labels because each button is placed from its label's text width.
  orderByDateButton = MakeOrderButton(this, "SpeedButton1", labelData, "Ordenar por data");
  orderByComponentButton = MakeOrderButton(this, "SpeedButton2", labelComponente, "Ordenar por produto/componente");
  orderBySupplierButton = MakeOrderButton(this, "SpeedButton4", labelFornecedor, "Ordenar por fornecedor");
  // Each button captures its own order by value, so a click emits orderRequested with that order.
  const auto reorder = [this](QToolButton* button, LossOrder order) {
    connect(button, &QToolButton::clicked, this, [this, order] { emit orderRequested(order); });
  };
  reorder(orderByDateButton, LossOrder::Date);
  reorder(orderByComponentButton, LossOrder::Component);
  reorder(orderBySupplierButton, LossOrder::Supplier);
}

void LossEntryPanel::buildTopRow() {
  navigator = new DBNavigator(this);
  navigator->setObjectName(QStringLiteral("DBNavigator5"));
  navigator->setFont(ArialFont(16, true));
  // The top row fills x = 9 to 769: the navigator, then Tabela at 314 (157 wide), Pesquisa at 475
  // and Sair at 636 (133 wide), ending at 636 + 133 = 769.
  navigator->setGeometry(9, 15, 300, 52);

  tableButton = MakeMainButton(this, "BotTabPerdas", "Tabela", 314, 157, kScreenNavy);
  searchButton = MakeMainButton(this, "BotPesquisaPerdas", "Pesquisa", 475, 157, kMaroon);
  exitButton = MakeMainButton(this, "BotSairPerdas", "&Sair", 636, 133, kScreenRed);

  // Sair only forwards the click; what happens on exit is decided by whatever is connected to
  // exitRequested.
  connect(exitButton, &QPushButton::clicked, this, &LossEntryPanel::exitRequested);
  connect(tableButton, &QPushButton::clicked, this, [this] { tableClicked(); });
  connect(searchButton, &QPushButton::clicked, this, [this] { emit searchRequested(); });
}

void LossEntryPanel::buildOtherParts() {
  lossTable = new DBGrid(this);
  lossTable->setObjectName(QStringLiteral("TabelaPerdas"));
  lossTable->setFont(ArialFont(13, false));
  // Narrow columns (" Est" is 20 wide) keep their width.
  lossTable->horizontalHeader()->setMinimumSectionSize(8);
  // Each entry gives the column's field, title and width. The titles keep their leading space
  // except "Unid.".
  lossTable->setColumns({
      {"DATA", " Data", 54},
      {"COMPONENTE", " Componente", 180},
      {"QUANTIDADE", " Quant.", 50},
      {"UNIDADE", "Unid.", 30},
      {"LOTE", " Lote", 70},
      {"FORNECEDOR", " Fornecedor", 90},
      {"DCB", " DCB", 60},
      {"MOTIVO", " Motivo", 180},
      {"JUSTIFICATIVA", " Justificativa", 200},
      {"RESPONSAVEL", " Respons\xE1vel", 90},
      {"ESTACAO", " Est", 20},
      {"CODIGO", " C\xF3" "digo", 50},
      {"LOJA", " Loja", 30},
  });
  lossTable->setAccessibleName(QStringLiteral("Tabela"));
  // The same place tableClicked uses: right edge at 9 + 760 = 769, under the top row.
  lossTable->setGeometry(9, 74, 760, 478);
  lossTable->hide();
  // The filter sees this table's Show and Hide, so the table binds to the loss list only while
  // shown.
  lossTable->installEventFilter(this);

  writeDownLabel = new QLabel(QStringLiteral("Verificando estoque"), this);
  writeDownLabel->setObjectName(QStringLiteral("MsgBaixandoEstoque"));
  writeDownLabel->setFont(ArialFont(13, true));
  SetEnabledTextColor(writeDownLabel, kScreenRed);
  // Hidden at y = 70, between the top row's bottom (15 + 52 = 67) and the first field row at 96.
  writeDownLabel->setGeometry(11, 70, 500, 18);
  writeDownLabel->hide();

  // The quantity hint: navy bold on the tool-tip colour, right of quantity and unit.
  quantityHint = new QFrame(this);
  quantityHint->setObjectName(QStringLiteral("PainelAlertaCusto"));
  quantityHint->setFrameStyle(QFrame::Panel | QFrame::Raised);
  quantityHint->setAutoFillBackground(true);
  QPalette hint = quantityHint->palette();
  // The frame's background takes the palette's tool-tip colour.
  hint.setColor(QPalette::Window, hint.color(QPalette::ToolTipBase));
  quantityHint->setPalette(hint);
  // Starts 8 px right of the unit's end (348 + 33 = 381), 2 px above the quantity row (181), and
  // 26 high to cover it.
  quantityHint->setGeometry(389, 179, 296, 26);
  quantityHintLabel = new QLabel(QStringLiteral("Informar a quantidade em \"mg\""), quantityHint);
  quantityHintLabel->setObjectName(QStringLiteral("PainelAlertaCustoLabel"));
  quantityHintLabel->setFont(ArialFont(13, true));
  SetEnabledTextColor(quantityHintLabel, kScreenNavy);
  quantityHintLabel->setAlignment(Qt::AlignCenter);
  // Inset 2 px on each side of the 296 x 26 frame, which gives 292 x 22.
  quantityHintLabel->setGeometry(2, 2, 292, 22);
  quantityHint->hide();

  helpMenu = new QMenu(this);
  helpMenu->setObjectName(QStringLiteral("PopupMenu1"));
  // The menu's only action; openContextHelp pops it up after storing the subject.
  helpAction = helpMenu->addAction(QStringLiteral("Ajuda"));
  helpAction->setObjectName(QStringLiteral("ManualdeOperao1"));
  connect(helpAction, &QAction::triggered, this, [this] { emit helpRequested(); });

  // Tab order: the fields, the unit (no tab stop), the navigator and the buttons, the table,
  // then the disabled station, code and CNPJ.
  QWidget* const order[] = {dateEdit, componentEdit, quantityEdit,  lotEdit,   supplierEdit,
                            locationBox, dcbEdit,         motiveBox, justificationEdit,     responsibleEdit,
                            unitEdit, navigator,  exitButton, tableButton, lossTable,
                            searchButton, stationEdit,   codeEdit,     storeCnpjEdit};
  // Chains consecutive pairs: 19 widgets give 18 setTabOrder calls, each placing order[i] right
  // after order[i - 1].
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}
