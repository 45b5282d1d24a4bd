// The loss panel: its fields, labels and buttons where the screen has them, the keyboard
// flow through the fields, the motive box, the table and the context help.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include "entry_panel_fixture.h"

namespace {

// Returns the first label whose buddy is `control`, or null when no label names it. Captions are
// therefore found through the buddy link rather than by object name.
QLabel* LabelOf(const LossEntryPanel& panel, const QWidget* control) {
  for (QLabel* label : panel.findChildren<QLabel*>())
    if (label->buddy() == control) return label;
  return nullptr;
}

// A right click where the user would make it: through the window, at a point of the panel.
void RightClick(LossEntryPanel& panel, const QPoint& panelPoint) {
  // The click goes to the window handle, so Qt delivers it to whichever child lies under the
  // point, as a real click would.
  QWidget* window = panel.window();
  // The point is mapped from panel coordinates to window coordinates, because the panel need not
  // sit at the window's origin.
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, panel.mapTo(window, panelPoint));
}

// The result is in panel coordinates, which is what RightClick and childAt expect.
QPoint CentreOf(const LossEntryPanel& panel, const QWidget* control) {
  return control->mapTo(&panel, control->rect().center());
}

}  // namespace

// Each slot builds its own LossPanelFixture seeded with its rows. By default only the list part of
// the entry flow is connected, and the write-down is off.
class EntryPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void fieldsStandWhereTheScreenHasThem_data();
  void fieldsStandWhereTheScreenHasThem();
  void topRowAndHiddenParts();
  void fieldsShowTheCurrentLoss();
  void enterWalksTheFieldsInTabOrder();
  void leavingResponsibleByMouseGoesToTheDate();
  void motiveKeysStartANewSearch_data();
  void motiveKeysStartANewSearch();
  void emptyMotiveLeftByMouseComesBack();
  void tableButtonShowsAndHidesTheGrid();
  void mainButtonsOffWhileAPopUpIsOpen();
  void orderButtonsReloadTheList_data();
  void orderButtonsReloadTheList();
  void contextHelpStoresTheSubject_data();
  void contextHelpStoresTheSubject();
  void noHelpMenuOnTheUnitField();
};

// Each row gives the object name, the column bound to it, the caption (which is also the
// accessible name), the top, the width, and whether the control is enabled. A width of -1 skips
// the width check for that row.
void EntryPanelTest::fieldsStandWhereTheScreenHasThem_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("label");
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("station") << "DBEdit7" << "ESTACAO" << QString::fromUtf8("Código") << 96 << 27 << false;
  QTest::newRow("date") << "DBEditData" << "DATA" << "Data" << 124 << 127 << true;
  QTest::newRow("component") << "DBEditComponente" << "COMPONENTE" << "Produto/Componente" << 153 << 456 << true;
  QTest::newRow("quantity") << "DBEdit67" << "QUANTIDADE" << "Quantidade" << 181 << 83 << true;
  QTest::newRow("lot") << "DBEditLoteC" << "LOTE" << "Lote" << 210 << 227 << true;
  QTest::newRow("supplier") << "DBEdit1" << "FORNECEDOR" << "Fornecedor" << 238 << 420 << true;
  QTest::newRow("location") << "DBComboBox2" << "LABORATORIO" << "Local" << 267 << 169 << true;
  QTest::newRow("dcb") << "DBEdit4" << "DCB" << "DCB / Reg MS" << 295 << -1 << false;
  QTest::newRow("motive") << "DBComboBox1" << "MOTIVO" << "Motivo da Perda" << 324 << 225 << true;
  QTest::newRow("justification") << "DBEdit2" << "JUSTIFICATIVA" << "Justificativa" << 352 << 313 << true;
  QTest::newRow("responsible") << "DBEdit3" << "RESPONSAVEL" << QString::fromUtf8("Responsável") << 381 << 141
                               << true;
  QTest::newRow("cnpj") << "DBEdit9" << "LOJA" << "CNPJ" << 410 << -1 << false;
}

// A fixture without rows is enough here: placement, fonts and bindings do not depend on data.
void EntryPanelTest::fieldsStandWhereTheScreenHasThem() {
  QFETCH(QString, control);
  QFETCH(QString, column);
  QFETCH(QString, label);
  QFETCH(int, top);
  QFETCH(int, width);
  QFETCH(bool, enabled);
  LossPanelFixture f;
  auto* widget = f.panel->findChild<QWidget*>(control);
  QVERIFY(widget);
  // Every field shares the left edge 261. Captions are right-aligned and end at 254.
  QCOMPARE(widget->x(), 261);
  QCOMPARE(widget->y(), top);
  if (width > 0) QCOMPARE(widget->width(), width);
  QCOMPARE(widget->isEnabled(), enabled);
  QCOMPARE(widget->font().pixelSize(), 13);
  QCOMPARE(widget->accessibleName(), label);
  // inherits() picks the cast by class name, because both control types report their bound column
  // through fieldName().
  const std::string field = widget->inherits("DBComboBox") ? static_cast<DBComboBox*>(widget)->fieldName()
                                                           : static_cast<DBEdit*>(widget)->fieldName();
  QCOMPARE(QString::fromStdString(field), column);

  QLabel* caption = LabelOf(*f.panel, widget);
  QVERIFY(caption);
  QCOMPARE(caption->text(), label);
  // QRect::right() is x + width - 1, so the +1 turns it into the edge itself. For example, a
  // caption at x 150 with width 104 has right() 253, and 253 + 1 gives 254.
  QCOMPARE(caption->geometry().right() + 1, 254);
  QVERIFY(caption->alignment() & Qt::AlignRight);
  QVERIFY(caption->font().bold());
  QCOMPARE(caption->font().pixelSize(), 13);
  QCOMPARE(caption->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
}

// Three buttons are checked for caption, place, text colour and bold 16-pixel font. The accessible
// name is the caption without its mnemonic marker: "&Sair" becomes "Sair".
void EntryPanelTest::topRowAndHiddenParts() {
  LossPanelFixture f;
  LossEntryPanel& p = *f.panel;
  QCOMPARE(p.navigator->geometry(), QRect(9, 15, 300, 52));
  QCOMPARE(p.navigator->dataSource(), &f.dm.losses.source());
  const struct {
    QPushButton* button;
    QString caption;
    QRect place;
    QColor color;
  } buttons[] = {{p.tableButton, "Tabela", QRect(314, 15, 157, 52), QColor(0, 0, 0x80)},
                 {p.searchButton, "Pesquisa", QRect(475, 15, 157, 52), QColor(0x80, 0, 0)},
                 {p.exitButton, "&Sair", QRect(636, 15, 133, 52), QColor(0xFF, 0, 0)}};
  for (const auto& b : buttons) {
    QCOMPARE(b.button->text(), b.caption);
    QCOMPARE(b.button->geometry(), b.place);
    QCOMPARE(b.button->palette().color(QPalette::ButtonText), b.color);
    QCOMPARE(b.button->font().pixelSize(), 16);
    QVERIFY(b.button->font().bold());
    QCOMPARE(b.button->accessibleName(), QString(b.caption).remove('&'));
  }

  // The unit: no label, no tab stop, right of the quantity.
  QCOMPARE(p.unitEdit->accessibleName(), QString("Unidade"));
  // Without the tab bit in its focus policy, Tab and Enter walk past the unit edit. Only a click
  // or Alt+U reaches it.
  QCOMPARE(p.unitEdit->focusPolicy() & Qt::TabFocus, 0);
  QCOMPARE(p.unitEdit->width(), 33);
  QCOMPARE(p.unitEdit->y(), p.quantityEdit->y());
  QVERIFY(p.unitEdit->x() > p.quantityEdit->geometry().right());
  QCOMPARE(p.codeEdit->y(), p.stationEdit->y());
  QCOMPARE(p.codeEdit->width(), 86);
  QVERIFY(!p.codeEdit->isEnabled());

  // The motives, exactly and in this order.
  QStringList motives;
  // The exact order matters: the motive keys pick the first item that starts with the letter
  // typed.
  for (int i = 0; i < p.motiveBox->count(); ++i) motives << p.motiveBox->itemText(i);
  QCOMPARE(motives, QStringList({"Furto / Roubo", "Avaria", "Vencimento", QString::fromUtf8("Apreensão / Recolhim. ANVISA"),
                                 "Perda no processo", "Coleta para controle de qualidade",
                                 QString::fromUtf8("Perda de exclusão da portaria 344"), "Por desvio de qualidade",
                                 "Recolhimento do Fabricante"}));

  // The table: hidden, its thirteen columns with their titles and widths.
  QVERIFY(p.lossTable->isHidden());
  // All titles except "Unid." start with a space. The thirteen widths are checked column by column
  // in the same order.
  const QStringList titles = {" Data", " Componente", " Quant.", "Unid.", " Lote", " Fornecedor", " DCB", " Motivo",
                              " Justificativa", QString::fromUtf8(" Responsável"), " Est", QString::fromUtf8(" Código"),
                              " Loja"};
  const QList<int> widths = {54, 180, 50, 30, 70, 90, 60, 180, 200, 90, 20, 50, 30};
  DataSetTableModel* model = p.lossTable->dataModel();
  QCOMPARE(model->columnCount(), 13);
  for (int c = 0; c < 13; ++c) {
    QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), titles[c]);
    QCOMPARE(p.lossTable->columnWidth(c), widths[c]);
  }

  QVERIFY(p.writeDownLabel->isHidden());
  QCOMPARE(p.writeDownLabel->text(), QString("Verificando estoque"));
  QCOMPARE(p.writeDownLabel->pos(), QPoint(11, 70));
  QVERIFY(p.writeDownLabel->font().bold());
  QVERIFY(p.quantityHint->isHidden());
  QCOMPARE(p.quantityHint->geometry(), QRect(389, 179, 296, 26));
  QCOMPARE(p.quantityHintLabel->text(), QString("Informar a quantidade em \"mg\""));

  // Every order button is 15 by 14 and ends left of 254, the edge where the captions end.
  for (QToolButton* order : {p.orderByDateButton, p.orderByComponentButton, p.orderBySupplierButton}) {
    QCOMPARE(order->size(), QSize(15, 14));
    QVERIFY(order->x() + 15 < 254);
  }
  // Each on the line of its field, left of the label's text.
  const std::pair<QToolButton*, QWidget*> lines[] = {
      {p.orderByDateButton, p.dateEdit}, {p.orderByComponentButton, p.componentEdit}, {p.orderBySupplierButton, p.supplierEdit}};
  for (const auto& [order, field] : lines) {
    // The button's vertical centre may differ from its field's by at most one pixel.
    QVERIFY(qAbs(order->geometry().center().y() - field->geometry().center().y()) <= 1);
    QLabel* caption = LabelOf(p, field);
    // The caption is right-aligned at 254, so its text starts at 254 minus the text's width. The
    // button must end before that point.
    QVERIFY(order->geometry().right() < 254 - caption->fontMetrics().horizontalAdvance(caption->text()));
  }

  QCOMPARE(p.helpMenu->actions().size(), 1);
  QCOMPARE(p.helpMenu->actions().first()->text(), QString("Ajuda"));
  // The panel fills its window, whatever it is given.
  p.setGeometry(0, 0, 624, 443);
  QCOMPARE(p.geometry(), f.window->rect());
}

// The seeded date 2024-02-10 is shown as 10/02/24, and the quantity 1.5 as 1,5. The component is
// stored in CP1252 and shown as UTF-8.
void EntryPanelTest::fieldsShowTheCurrentLoss() {
  LossRow row = Complete("07", 12, "2024-02-10", Cp("ÁCIDO BÓRICO"));
  row.unidade = "mg";
  LossPanelFixture f({row});
  LossEntryPanel& p = *f.panel;
  QCOMPARE(p.dateEdit->text(), QString("10/02/24"));
  QCOMPARE(p.componentEdit->text(), QString::fromUtf8("ÁCIDO BÓRICO"));
  QCOMPARE(p.quantityEdit->text(), QString("1,5"));
  QCOMPARE(p.unitEdit->text(), QString("mg"));
  QCOMPARE(p.lotEdit->text(), QString("L1"));
  QCOMPARE(p.supplierEdit->text(), QString("FORN"));
  QCOMPARE(p.motiveBox->text(), QString("Avaria"));
  QCOMPARE(p.dcbEdit->text(), QString("DCB01"));
  QCOMPARE(p.stationEdit->text(), QString("07"));
  QCOMPARE(p.codeEdit->text(), QString("12"));
  // InsertSql writes this store for every seeded row, whatever the LossRow holds.
  QCOMPARE(p.storeCnpjEdit->text(), QString("11222333000181"));
  // What the loss rules read back from the screen, as the core holds it.
  QCOMPARE(p.DateEditText(), std::string("10/02/24"));
  QCOMPARE(p.ComponentEditText(), Cp("ÁCIDO BÓRICO"));
}

// Enter moves through the fields in tab order, skipping the unit and the disabled fields. From the
// responsible field it wraps back to the date.
void EntryPanelTest::enterWalksTheFieldsInTabOrder() {
  LossPanelFixture f({Complete("01", 1, "2024-02-10", "AAA")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  p.dateEdit->setFocus(Qt::MouseFocusReason);
  const QList<QWidget*> walk = {p.componentEdit, p.quantityEdit, p.lotEdit, p.supplierEdit,  p.locationBox,
                                p.motiveBox,      p.justificationEdit,  p.responsibleEdit,     p.dateEdit};
  for (QWidget* next : walk) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), next);
  }
  QCOMPARE(Shown(f.messages), QStringList());
  // The seeded row is complete, so no check complains, and the dataset never leaves Browse.
  QCOMPARE(f.perdas().state(), DataSetState::Browse);  // walking changes nothing
}

// Leaving the responsible field with the mouse does not follow the click: the focus goes to the
// date instead of the justification.
void EntryPanelTest::leavingResponsibleByMouseGoesToTheDate() {
  LossPanelFixture f({Complete("01", 1, "2024-02-10", "AAA")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  p.responsibleEdit->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(p.justificationEdit, Qt::LeftButton);
  QCOMPARE(QApplication::focusWidget(), p.dateEdit);
}

// Each key restarts the search from the top of the list. "p" picks the first of three items
// starting with P. In "av", the v starts a new search and finds Vencimento. With "az" nothing
// starts with z, so the box holds just "z".
void EntryPanelTest::motiveKeysStartANewSearch_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("motive");
  QTest::newRow("v") << "v" << "Vencimento";
  QTest::newRow("p: the first of three") << "p" << "Perda no processo";
  QTest::newRow("a") << "a" << "Avaria";
  QTest::newRow("a then v is no search for av") << "av" << "Vencimento";
  QTest::newRow("upper case") << "R" << "Recolhimento do Fabricante";
  QTest::newRow("a text off the list is kept as typed") << "az" << "z";
}

// The row starts at "Furto / Roubo", which no row expects, so each result shows that a change
// happened. Enter writes MOTIVO and moves to the justification.
void EntryPanelTest::motiveKeysStartANewSearch() {
  QFETCH(QString, keys);
  QFETCH(QString, motive);
  LossRow row = Complete("01", 1, "2024-02-10", "AAA");
  row.motivo = "Furto / Roubo";
  LossPanelFixture f({row});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  p.motiveBox->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(p.motiveBox, keys);
  QCOMPARE(p.motiveBox->text(), motive);
  QTest::keyClick(p.motiveBox, Qt::Key_Return);
  QCOMPARE(QApplication::focusWidget(), p.justificationEdit);
  QCOMPARE(f.field("MOTIVO"), motive);
  QCOMPARE(Shown(f.messages), QStringList());
}

// The row is seeded with no motive. Leaving the box with the mouse shows the message and returns
// the focus to the box.
void EntryPanelTest::emptyMotiveLeftByMouseComesBack() {
  LossRow row = Complete("01", 1, "2024-02-10", "AAA");
  row.motivo.clear();
  LossPanelFixture f({row});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  p.motiveBox->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(p.justificationEdit, Qt::LeftButton);
  QCOMPARE(Shown(f.messages), QStringList({"Favor especificar o motivo da perda."}));
  QCOMPARE(QApplication::focusWidget(), p.motiveBox);
  // Enter on the empty box: the same check, the same place.
  QTest::keyClick(p.motiveBox, Qt::Key_Return);
  // Enter records a second message of the same kind, and MOTIVO stays empty.
  QCOMPARE(f.messages.shown.size(), std::size_t(2));
  QCOMPARE(QApplication::focusWidget(), p.motiveBox);
  QCOMPARE(f.field("MOTIVO"), QString());
}

// Three rows are seeded and Next makes the second one current. The grid opens on row index 1, and
// the button caption toggles between "Tabela" and "Fechar Tabela".
void EntryPanelTest::tableButtonShowsAndHidesTheGrid() {
  LossPanelFixture f({Complete("01", 1, "2024-01-10", "AAA"), Complete("01", 2, "2024-02-10", "BBB"),
                      Complete("01", 3, "2024-03-10", "CCC")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  f.press(DBNavigator::Next);
  QTest::mouseClick(p.tableButton, Qt::LeftButton);
  QVERIFY(p.lossTable->isVisible());
  QCOMPARE(p.lossTable->geometry(), QRect(9, 74, 760, 478));
  QCOMPARE(p.tableButton->text(), QString("Fechar Tabela"));
  QCOMPARE(p.lossTable->dataModel()->rowCount(), 3);
  QCOMPARE(p.lossTable->currentRow(), 1);
  // A row chosen in the grid is the row the fields show.
  p.lossTable->dataModel()->moveToRow(2);
  QCOMPARE(p.componentEdit->text(), QString("CCC"));
  QTest::mouseClick(p.tableButton, Qt::LeftButton);
  QVERIFY(!p.lossTable->isVisible());
  QCOMPARE(p.tableButton->text(), QString("Tabela"));
}

// DisableMainButtons makes clicks on the buttons do nothing. No signal is emitted, the table stays
// hidden, and the dataset stays open. After EnableMainButtons, Search emits once and the Alt+S
// mnemonic exits.
void EntryPanelTest::mainButtonsOffWhileAPopUpIsOpen() {
  LossPanelFixture f({Complete("01", 1, "2024-02-10", "AAA")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  QSignalSpy exit(&p, &LossEntryPanel::exitConfirmed);
  QSignalSpy search(&p, &LossEntryPanel::searchRequested);
  p.DisableMainButtons();
  for (QPushButton* button : {p.exitButton, p.tableButton, p.searchButton}) {
    QVERIFY(!button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
  }
  QCOMPARE(exit.count(), 0);
  QCOMPARE(search.count(), 0);
  QVERIFY(p.lossTable->isHidden());
  QVERIFY(f.perdas().active());
  p.EnableMainButtons();
  QTest::mouseClick(p.searchButton, Qt::LeftButton);
  QCOMPARE(search.count(), 1);
  QTest::keyClick(f.window->windowHandle(), Qt::Key_S, Qt::AltModifier);  // Alt+S: "&Sair"
  QTRY_COMPARE(exit.count(), 1);  // a mnemonic clicks the way a mouse does, a moment later
}

// Each row gives the order button's object name and the component that must come first after the
// reload.
void EntryPanelTest::orderButtonsReloadTheList_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("firstComponent");
  QTest::newRow("date") << "SpeedButton1" << "CCC";
  QTest::newRow("component") << "SpeedButton2" << "AAA";
  QTest::newRow("supplier") << "SpeedButton4" << "BBB";
}

void EntryPanelTest::orderButtonsReloadTheList() {
  QFETCH(QString, button);
  QFETCH(QString, firstComponent);
  // The dates run the opposite way to the names, and the suppliers give a third order. Ascending
  // date puts CCC first, name puts AAA first, and supplier (ALFA) puts BBB first.
  LossRow a = Complete("01", 1, "2024-03-10", "AAA"), b = Complete("01", 2, "2024-02-10", "BBB"),
          c = Complete("01", 3, "2024-01-10", "CCC");
  a.fornecedor = "ZETA";
  b.fornecedor = "ALFA";
  c.fornecedor = "MEIO";
  LossPanelFixture f({a, b, c});
  // The fixture starts on the last row, so landing on record 1 shows that the reload moved to the
  // first row.
  f.press(DBNavigator::Last);
  QTest::mouseClick(f.panel->findChild<QToolButton*>(button), Qt::LeftButton);
  QCOMPARE(f.perdas().recNo(), 1);
  QCOMPARE(f.panel->componentEdit->text(), firstComponent);
}

// Labels, the background and the disabled controls all answer a right click too. The CNPJ field
// expects the responsible subject, and the station and code share one subject.
void EntryPanelTest::contextHelpStoresTheSubject_data() {
  QTest::addColumn<QString>("control");  // empty: the panel's background
  QTest::addColumn<QString>("subject");
  QTest::newRow("quantity") << "DBEdit67" << "QUANTIDADE - Perdas";
  QTest::newRow("background") << "" << "CADASTRO DE PERDAS";
  QTest::newRow("a label") << "LabelQuantidade" << "CADASTRO DE PERDAS";
  QTest::newRow("disabled DCB") << "DBEdit4" << "DCB ou REGMS - Perdas";
  QTest::newRow("disabled station") << "DBEdit7" << QString::fromUtf8("CÓDIGO - Perdas");
  QTest::newRow("disabled code") << "DBEdit8" << QString::fromUtf8("CÓDIGO - Perdas");
  QTest::newRow("disabled CNPJ") << "DBEdit9" << QString::fromUtf8("RESPONSÁVEL - Perdas");
  QTest::newRow("date") << "DBEditData" << "DATA DA PERDA - Perdas";
  QTest::newRow("component") << "DBEditComponente" << "PRODUTO / COMPONENTE - Perdas";
  QTest::newRow("lot") << "DBEditLoteC" << "LOTE - Perdas";
  QTest::newRow("supplier") << "DBEdit1" << "FORNECEDOR - Perdas";
  QTest::newRow("location") << "DBComboBox2" << "LOCAL - Perdas";
  QTest::newRow("motive") << "DBComboBox1" << "MOTIVO DA PERDA - Perdas";
  QTest::newRow("justification") << "DBEdit2" << "JUSTIFICATIVA - Perdas";
  QTest::newRow("responsible") << "DBEdit3" << QString::fromUtf8("RESPONSÁVEL - Perdas");
  QTest::newRow("navigator") << "DBNavigator5" << "NAVEGADOR";
  QTest::newRow("table button") << "BotTabPerdas" << "TABELA - Perdas";
  QTest::newRow("search button") << "BotPesquisaPerdas" << "PESQUISA - Perdas";
  QTest::newRow("exit button") << "BotSairPerdas" << "SAIR - Perdas";
}

void EntryPanelTest::contextHelpStoresTheSubject() {
  QFETCH(QString, control);
  QFETCH(QString, subject);
  LossPanelFixture f({Complete("01", 1, "2024-02-10", "AAA")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  QSignalSpy help(&p, &LossEntryPanel::helpRequested);
  // The background point (600, 480) lies where the panel has no child. The next line asserts both
  // that and that a named control exists.
  const QPoint where = control.isEmpty() ? QPoint(600, 480) : CentreOf(p, p.findChild<QWidget*>(control));
  QVERIFY(control.isEmpty() ? p.childAt(where) == nullptr : p.findChild<QWidget*>(control) != nullptr);
  // The subject is stored at the right click itself, before the menu appears.
  RightClick(p, where);
  QCOMPARE(Utf8Of(p.manualSubject()), subject);
  QTRY_VERIFY(p.helpMenu->isVisible());
  QTest::mouseClick(p.helpMenu, Qt::LeftButton, {},
                    p.helpMenu->actionGeometry(p.helpMenu->actions().first()).center());
  // Clicking the menu's single action emits helpRequested once, and the menu then closes.
  QCOMPARE(help.count(), 1);
  QTRY_VERIFY(!p.helpMenu->isVisible());
}

// A right click on the unit edit stores no subject and shows no help menu.
void EntryPanelTest::noHelpMenuOnTheUnitField() {
  LossPanelFixture f({Complete("01", 1, "2024-02-10", "AAA")});
  QVERIFY(f.active());
  LossEntryPanel& p = *f.panel;
  RightClick(p, CentreOf(p, p.unitEdit));
  QCOMPARE(Utf8Of(p.manualSubject()), QString());
  QVERIFY(!p.helpMenu->isVisible());
  // Any menu still visible is closed, so no pop-up is left open when the fixture is destroyed.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<QMenu*>(top) && top->isVisible()) top->close();
}

// QTEST_MAIN creates the application and runs each private slot in turn, running data-driven slots
// once per row.
QTEST_MAIN(EntryPanelTest)
#include "test_entry_panel.moc"
