// The loss panel filled the way a user fills it, as a picture. Over a demo suite when
// KES_DEMO_SUITE names one (the lot typed is one of its lots), else over a fresh test
// suite; with KES_SCREENSHOT set the picture is saved there (scripts/screenshot.sh runs
// this under a virtual X server to make docs/loss-panel.png).
#include <QImage>
#include <QPixmap>
#include <memory>

#include "app/activation.h"
#include "app/suite_settings.h"
#include "entry_panel_fixture.h"

namespace {

// The first lot of the stock position with its component's DCB; fixed values on a suite
// without stock.
struct ShownLot {
  std::string component = "ACIDO ASCORBICO", lot = "L2024-118", supplier = "DROGALAB", location = "Almoxarifado",
              unit = "g", dcb = "00094";
};

ShownLot FirstLot(DataModule& dm) {
  ShownLot shown;
  CachedDataSet& query = dm.query.data;
  query.close();
  query.setCommandText(
      "select first 1 L.DESCRICAO, L.LOTE, L.FORNECEDOR, L.LABORATORIO, L.UNIDADE, C.DCB from ESTLOTE L "
      "join COMPONEN C on C.COMPONENTE = L.DESCRICAO where C.DCB is not null order by L.DESCRICAO, L.LOTE");
  query.open();
  if (!query.isEmpty()) {
    shown.component = query.fieldByName("DESCRICAO").asText();
    shown.lot = query.fieldByName("LOTE").asText();
    shown.supplier = query.fieldByName("FORNECEDOR").asText();
    shown.location = query.fieldByName("LABORATORIO").asText();
    shown.unit = query.fieldByName("UNIDADE").asText();
    shown.dcb = query.fieldByName("DCB").asText();
  }
  query.close();
  return shown;
}

// Types any text key by key, each key carrying its character (accents too).
void TypeText(QWidget* field, const QString& text) {
  for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key(ch.toUpper().unicode()), ch, {});
}

void TypeAndMoveOn(QWidget* field, const std::string& cp1252) {
  TypeText(field, Utf8Of(cp1252));
  QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

class EntryPanelScreenshot : public QObject {
  Q_OBJECT

 private slots:
  void filledPanel();
};

void EntryPanelScreenshot::filledPanel() {
  ScopedRecorder messages;
  std::unique_ptr<TempSuite> temp;
  const QByteArray demo = qgetenv("KES_DEMO_SUITE");
  if (demo.isEmpty()) {
    temp = std::make_unique<TempSuite>();
    temp->createMainDatabase();
    temp->write("KESTRODA.INI", std::string(kServerIpLabel) + " \r\n" + kScreenColorLabel + " 16763799\r\n");  // light blue
  } else {
    qputenv("KESTRODA_HOME", demo);
  }
  const std::optional<SuiteSettings> settings = LoadSuiteSettings(SuiteFolder::FromEnvironment());
  QVERIFY(settings);
  // The panel as the program builds it, without the entry flow: the picture shows what was
  // typed, nothing looked up.
  PanelScreen* screen = nullptr;
  Workstation workstation(SuiteFolder::FromEnvironment(), [&screen](DataModule& data, Session&) {
    auto made = std::make_unique<PanelScreen>(data);
    screen = made.get();
    return made;
  });
  workstation.session.station = "01";
  workstation.session.storeCnpj = "12345678000195";
  DataModule& dm = workstation.data;
  dm.stockDb.setParam("Database", ":C:\\kestroda\\dados\\kestroda.bd");
  dm.stockDb.open();
  {
    QWidget& window = *screen->window;
    window.setWindowTitle(QStringLiteral(" VEK SISTEMAS  -  Cadastro de Perdas de Produtos e Componentes"));
    LossEntryPanel* panel = screen->panel;
    panel->SetLocations(ReadLocations(dm));
    panel->SetScreenColor(settings->screenColor());
    const ShownLot shown = FirstLot(dm);
    OpenEntryDataSets(dm);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // A new loss typed field by field; unit and DCB come with the component, as its
    // look-up gives them.
    panel->navigator->click(DBNavigator::Insert);
    QTest::keyClick(panel->dateEdit, Qt::Key_Return);
    TypeAndMoveOn(panel->componentEdit, shown.component);
    dm.losses.list().fieldByName("UNIDADE").setText(shown.unit);
    dm.losses.list().fieldByName("DCB").setText(shown.dcb);
    TypeAndMoveOn(panel->quantityEdit, "12,5");
    TypeAndMoveOn(panel->lotEdit, shown.lot);
    TypeAndMoveOn(panel->supplierEdit, shown.supplier);
    panel->locationBox->setText(Utf8Of(shown.location));
    QTest::keyClick(panel->locationBox, Qt::Key_Return);
    TypeAndMoveOn(panel->motiveBox, "a");
    TypeAndMoveOn(panel->justificationEdit, Utf8ToCp1252("Frasco quebrado na pesagem"));
    TypeText(panel->responsibleEdit, QString::fromUtf8("MÁRCIA"));
    QCOMPARE(Shown(messages), QStringList());
    QCOMPARE(panel->motiveBox->text(), QString("Avaria"));

    const QImage picture = window.grab().toImage();
    QCOMPARE(picture.size(), QSize(806, 600));
    const QString target = qEnvironmentVariable("KES_SCREENSHOT");
    if (!target.isEmpty()) QVERIFY2(picture.save(target, "PNG"), qPrintable(target));

    dm.losses.list().close();
  }
}

QTEST_MAIN(EntryPanelScreenshot)
#include "test_entry_panel_screenshot.moc"
