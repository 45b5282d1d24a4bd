// Fields of a cached dataset: definitions from the SELECT, look-up by name, texts in and
// out, widths, the required check and the fixed-fields mode.
#include <QtTest>

#include "db/db_error.h"
#include "test_dataset_chain.h"

namespace {

// Runs the action and returns the text of the DbError it throws, or "<no error>" when it returns
// normally, so a test can compare messages with QCOMPARE; exceptions of any other type pass
// through to the caller.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DbError& error) {
    return error.what();
  }
  return "<no error>";
}

// The stored definitions of the loss list, two of them narrower than the table.
std::vector<FieldDef> StoredPerdas() {
  // ESTACAO and CODIGO are built with two extra true flags; definitionsComeFromTheSelect then
  // finds both marked isKey, ESTACAO required and LOJA not, and the count of these definitions
  // (14) is the fieldCount it expects.
  return {FieldDef::Text("ESTACAO", 2, true, true), FieldDef::Int("CODIGO", true, true), FieldDef::Text("LOJA", 5),
          FieldDef::Timestamp("DATA"), FieldDef::Text("LOTE", 30), FieldDef::Text("FORNECEDOR", 35),
          FieldDef::Text("COMPONENTE", 40), FieldDef::Numeric("QUANTIDADE", 15, 8), FieldDef::Text("UNIDADE", 3),
          FieldDef::Text("JUSTIFICATIVA", 60), FieldDef::Text("RESPONSAVEL", 20), FieldDef::Text("MOTIVO", 35),
          FieldDef::Text("DCB", 15), FieldDef::Text("LABORATORIO", 30)};
}

}  // namespace

// Each private slot is a QtTest case; a slot ending in _data supplies the rows that the slot of
// the same name without the suffix runs once each.
class DataSetFieldsTest : public QObject {
  Q_OBJECT

 private slots:
  void definitionsComeFromTheSelect();
  void readsValuesAsText_data();
  void readsValuesAsText();
  void writesText_data();
  void writesText();
  void postChecksRequiredFields();
  void writingNeedsEditOrInsert();
  void fixedFieldsKeepTheirList();
  void commandTextChangesOnlyWhileClosed();
};

void DataSetFieldsTest::definitionsComeFromTheSelect() {
  Database db;
  // The stored definitions are given before any open, so fields exist and can be looked up while
  // the dataset is still closed.
  Chain chain(db.connection, kPerdasSelect, UpdateMode::KeyOnly, {}, StoredPerdas());
  Field& loja = chain.data.fieldByName("Loja");
  QCOMPARE(loja.width(), 5u);  // stored, before the first open
  chain.data.open();
  // Look-up ignores case ("Loja", "LOJA", "componente"), and the reference taken before open stays
  // valid: open updates the existing Field instead of replacing it, so LOJA's width goes from the
  // stored 5 to the column's 14.
  QCOMPARE(&chain.data.fieldByName("LOJA"), &loja);  // the same object, now with the column's width
  QCOMPARE(loja.width(), 14u);
  QCOMPARE(chain.data.fieldByName("componente").width(), 70u);
  // Scale 8 agrees with the stored Numeric("QUANTIDADE", 15, 8).
  QCOMPARE(chain.data.fieldByName("Quantidade").scale(), 8);
  QCOMPARE(chain.data.fieldByName("Data").type(), FieldType::Timestamp);
  QVERIFY(chain.data.fieldByName("Estacao").isKey() && chain.data.fieldByName("Codigo").isKey());
  QVERIFY(chain.data.fieldByName("Estacao").required() && !chain.data.fieldByName("Loja").required());
  QCOMPARE(chain.data.fieldCount(), 14);
  QVERIFY(chain.data.findField("NADA") == nullptr);
  // findField answers nullptr for an unknown name, while fieldByName throws and quotes the name as
  // the caller wrote it.
  QVERIFY(QString::fromStdString(ErrorOf([&] { chain.data.fieldByName("Nada"); })).contains("Field 'Nada' not found"));
  // Closed, the fields read as null and navigation is refused.
  chain.data.close();
  // The Field reference outlives the close and still answers, reading as null.
  QVERIFY(loja.isNull());
  QVERIFY_THROWS_EXCEPTION(DbError, chain.data.next());
}

void DataSetFieldsTest::readsValuesAsText_data() {
  // Texts are CP1252 bytes.
  QTest::addColumn<QString>("column");
  QTest::addColumn<QByteArray>("sqlValue");  // literal put into the row
  QTest::addColumn<QString>("format");       // display format
  QTest::addColumn<QByteArray>("text");      // asText
  QTest::addColumn<QByteArray>("display");   // displayText
  auto row = [](const char* name, const char* column, const char* sqlValue, const char* format, const char* text,
                const char* display) {
    QTest::newRow(name) << QString(column) << QByteArray(sqlValue) << QString(format) << QByteArray(text) << QByteArray(display);
  };
  // asText shows the time only when it is not midnight, with decimal comma and two-digit year;
  // displayText follows the row's format, so "dd/mm/yyyy hh:nn" turns 1999-12-31 08:05 into
  // "31/12/1999 08:05" while asText stays "31/12/99 08:05:00".
  row("timestamp at midnight", "DATA", "'2024-03-05 00:00:00'", "dd/mm/yy", "05/03/24", "05/03/24");
  row("timestamp with time", "DATA", "'2024-03-05 14:30:07'", "dd/mm/yy", "05/03/24 14:30:07", "05/03/24");
  row("timestamp, long format", "DATA", "'1999-12-31 08:05:00'", "dd/mm/yyyy hh:nn", "31/12/99 08:05:00", "31/12/1999 08:05");
  row("decimal", "QUANTIDADE", "2.5", "", "2,5", "2,5");
  // asText drops trailing zeros (1250), the "0.000" format pads to three decimals; "#.##" rounds
  // -0.125 to two places without a leading zero, giving "-,13".
  row("whole decimal", "QUANTIDADE", "1250", "0.000", "1250", "1250,000");
  row("negative decimal", "QUANTIDADE", "-0.125", "#.##", "-0,125", "-,13");
  row("small decimal", "QUANTIDADE", "0.00000001", "", "0,00000001", "0,00000001");
  row("integer", "CODIGO", "7", "", "7", "7");
  row("null text", "COMPONENTE", "null", "", "", "");
  row("null date", "DATA", "null", "dd/mm/yy", "", "");
  // The literal is split after \xC1 because a hex escape would otherwise also swallow the
  // following 'c'.
  row("CP1252 text", "COMPONENTE", "'\xC1" "cido'", "", "\xC1" "cido", "\xC1" "cido");
}

void DataSetFieldsTest::readsValuesAsText() {
  QFETCH(QString, column);
  QFETCH(QByteArray, sqlValue);
  QFETCH(QString, format);
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, display);
  Database db;
  const std::string col = column.toStdString();
  const std::string val = sqlValue.toStdString();
  // CODIGO is already in the column list of the insert, so its case binds the value there instead
  // of adding the column twice.
  if (col == "CODIGO") db.connection.executeDirect("insert into PERDAS (ESTACAO, CODIGO) values ('01', " + val + ")");
  else db.connection.executeDirect("insert into PERDAS (ESTACAO, CODIGO, " + col + ") values ('01', 1, " + val + ")");
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  Field& field = chain.data.fieldByName(col);
  // The format is set after open and changes only displayText; asText ignores it.
  field.displayFormat = format.toStdString();
  QCOMPARE(QByteArray::fromStdString(field.asText()), text);
  QCOMPARE(QByteArray::fromStdString(field.displayText()), display);
}

void DataSetFieldsTest::writesText_data() {
  // Texts are CP1252 bytes.
  QTest::addColumn<QString>("column");
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QByteArray>("text");   // asText afterwards
  QTest::addColumn<QByteArray>("error");  // part of the message when refused ("" = accepted)
  auto row = [](const char* name, const char* column, const char* input, const char* text, const char* error) {
    QTest::newRow(name) << QString(column) << QByteArray(input) << QByteArray(text) << QByteArray(error);
  };
  // The row inserted by writesText holds DATA 2024-01-01, QUANTIDADE 1, UNIDADE 'g' and LOTE 'L',
  // so a refused input leaves asText at "01/01/24" or "1", the value before the attempt.
  row("date dd/mm/yy", "DATA", "05/03/24", "05/03/24", "");
  row("date d/m/yyyy", "DATA", "5/3/2024", "05/03/24", "");
  row("date with time", "DATA", "05/03/24 10:15", "05/03/24 10:15:00", "");
  row("date with seconds", "DATA", "05/03/24 23:59:59", "05/03/24 23:59:59", "");
  row("hour past the int range", "DATA", "01/01/26 4294967296:00", "01/01/24", "n\xE3o \xE9 uma data v\xE1lida");
  row("a fourth part of the time", "DATA", "01/01/26 12:30:00:99", "01/01/24", "n\xE3o \xE9 uma data v\xE1lida");
  row("minute 60", "DATA", "01/01/26 12:60", "01/01/24", "n\xE3o \xE9 uma data v\xE1lida");
  // A date made only of the mask's separators and blanks is taken as empty and makes the field
  // null.
  row("date of the empty mask", "DATA", "  /  /  ", "", "");
  row("impossible date", "DATA", "31/02/24", "01/01/24", "'31/02/24' n\xE3o \xE9 uma data v\xE1lida.");
  row("not a date", "DATA", "abc", "01/01/24", "n\xE3o \xE9 uma data v\xE1lida");
  row("decimal comma", "QUANTIDADE", "1,5", "1,5", "");
  row("decimal point", "QUANTIDADE", " 2.25 ", "2,25", "");
  row("empty number", "QUANTIDADE", "", "", "");
  row("two separators", "QUANTIDADE", "1,2,3", "1", "n\xE3o \xE9 um n\xFAmero v\xE1lido");
  row("leading zeros", "QUANTIDADE", "0000012,5", "12,5", "");
  row("only zeros", "QUANTIDADE", "000", "0", "");
  // Rounded to scale 8, 9999999999,999999997 becomes 10000000000,00000000, 19 digits, and is
  // refused; 999999999,999999997 becomes 1000000000,00000000, exactly 18 digits, and is kept.
  row("rounded up past 18 digits", "QUANTIDADE", "9999999999,999999997", "1", "n\xE3o \xE9 um n\xFAmero v\xE1lido");
  row("rounded up within 18 digits", "QUANTIDADE", "999999999,999999997", "1000000000", "");
  row("integer", "CODIGO", "12", "12", "");
  row("integer with decimals", "CODIGO", "1,5", "1", "n\xE3o \xE9 um n\xFAmero inteiro v\xE1lido");
  // UNIDADE is three bytes wide, so "kg12" is cut to "kg1" without an error.
  row("text cut to the width", "UNIDADE", "kg12", "kg1", "");
  row("empty text is null", "LOTE", "", "", "");
  row("CP1252 text kept", "LOTE", "\xC7\xE3o", "\xC7\xE3o", "");
}

void DataSetFieldsTest::writesText() {
  QFETCH(QString, column);
  QFETCH(QByteArray, input);
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, error);
  Database db;
  db.connection.executeDirect("insert into PERDAS (ESTACAO, CODIGO, DATA, QUANTIDADE, UNIDADE, LOTE) "
                              "values ('01', 1, '2024-01-01', 1, 'g', 'L')");
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  chain.data.edit();
  Field& field = chain.data.fieldByName(column.toStdString());
  // The error is caught here instead of failing the case, so the field can still be checked after
  // a refused input.
  const QByteArray message = QByteArray::fromStdString(ErrorOf([&] { field.setText(input.toStdString()); }));
  if (error.isEmpty()) QCOMPARE(message, QByteArray("<no error>"));
  else QVERIFY2(message.contains(error), message.constData());
  QCOMPARE(QByteArray::fromStdString(field.asText()), text);
  // Only an empty result is null: empty number, empty text and the empty date mask all end as
  // null.
  QCOMPARE(field.isNull(), text.isEmpty());
  // What was accepted is what the server gets.
  chain.data.post();
  QCOMPARE(chain.data.applyUpdates(0), 0);
  // The refresh reads the row again from the server, so the final comparison checks what was
  // stored, not what the cache kept.
  chain.data.refresh();
  QCOMPARE(QByteArray::fromStdString(chain.data.fieldByName(column.toStdString()).asText()), text);
}

void DataSetFieldsTest::postChecksRequiredFields() {
  Database db;
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  chain.data.insert();
  chain.data.fieldByName("Codigo").setInteger(1);
  // The message names the field as defined, in upper case; the failed post leaves the record in
  // Insert and adds nothing to the change log.
  QCOMPARE(ErrorOf([&] { chain.data.post(); }), std::string("Field 'ESTACAO' must have a value"));
  QCOMPARE(chain.data.state(), DataSetState::Insert);
  QCOMPARE(chain.data.changeCount(), 0);
  // A before-post handler may fill it in: the check comes after the handler.
  chain.data.beforePost = [](CachedDataSet& data) {
    if (data.fieldByName("Estacao").asText().empty()) data.fieldByName("Estacao").setText("07");
  };
  chain.data.post();
  QCOMPARE(chain.data.state(), DataSetState::Browse);
  QCOMPARE(chain.data.applyUpdates(0), 0);
  QCOMPARE(db.scalar("select ESTACAO from PERDAS where CODIGO = 1"), std::string("07"));
}

void DataSetFieldsTest::writingNeedsEditOrInsert() {
  Database db;
  db.addLoss("01", 1, 2024, 1, 1, "A");
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  // In Browse state setText throws, and the field's value and the modified flag are left as they
  // were.
  QVERIFY(QString::fromStdString(ErrorOf([&] { chain.data.fieldByName("Lote").setText("x"); }))
              .contains("Dataset not in edit or insert mode"));
  QCOMPARE(chain.data.fieldByName("Lote").asText(), std::string("L1"));
  QVERIFY(!chain.data.modified());
}

// The component record: the dataset keeps its declared fields whatever "select *" returns.
void DataSetFieldsTest::fixedFieldsKeepTheirList() {
  Database db;
  db.connection.executeDirect("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, CUSTOUNITUS, DCB) "
                              "values ('10', '\xC1" "cido', 'MP', 1.23456789, 'D1')");
  Chain chain(db.connection, "select * from COMPONEN where COMPONENTE = '\xC1" "cido'", UpdateMode::KeyOnly, {},
              {FieldDef::Text("CODIGO", 20, true, true), FieldDef::Text("COMPONENTE", 70),
               FieldDef::Numeric("CUSTOUNITUS", 15, 4), FieldDef::Text("DCB", 15)});
  // Set before open so that open keeps the four declared fields instead of building them from the
  // "select *" columns.
  chain.data.setFixedFields(true);
  chain.data.open();
  QCOMPARE(chain.data.fieldCount(), 4);
  QVERIFY(chain.data.findField("GRUPO") == nullptr);
  // Declared with scale 4 but read with 8: the column's scale replaces the declared one, and
  // asText shows all eight decimals.
  QCOMPARE(chain.data.fieldByName("CUSTOUNITUS").scale(), 8);
  QCOMPARE(chain.data.fieldByName("CustoUnitUS").asText(), std::string("1,23456789"));
  QCOMPARE(chain.data.fieldByName("DCB").asText(), std::string("D1"));
  // Written back through the declared fields only.
  chain.data.edit();
  chain.data.fieldByName("DCB").setText("D2");
  chain.data.post();
  QCOMPARE(chain.data.applyUpdates(0), 0);
  // GRUPO, which has no field, still reads MP after the update: only DCB was written.
  QCOMPARE(db.scalar("select DCB || GRUPO from COMPONEN"), std::string("D2MP"));
  // A declared column that the SELECT lacks: the open fails and the dataset stays closed.
  chain.data.close();
  chain.data.setCommandText("select CODIGO, COMPONENTE, CUSTOUNITUS from COMPONEN");
  QVERIFY(QString::fromStdString(ErrorOf([&] { chain.data.open(); })).contains("Field 'DCB' not found"));
  QVERIFY(!chain.data.active());
  // The failed open also leaves the underlying SQL dataset not in use, not only the cached one
  // closed.
  QVERIFY(!chain.sql.inUse());
}

void DataSetFieldsTest::commandTextChangesOnlyWhileClosed() {
  Database db;
  Chain chain(db.connection, kPerdasSelect);
  chain.data.open();
  // Both the cached dataset and its SQL dataset refuse a new text while open, and the old text
  // stays.
  QVERIFY_THROWS_EXCEPTION(DbError, chain.data.setCommandText(PerdasOrderedBy("COMPONENTE")));
  QVERIFY_THROWS_EXCEPTION(DbError, chain.sql.setCommandText(PerdasOrderedBy("COMPONENTE")));
  QCOMPARE(chain.data.commandText(), kPerdasSelect);
  chain.data.close();
  chain.data.setCommandText(PerdasOrderedBy("COMPONENTE"));
  chain.data.open();
  // After reopening, the key order is taken from the new text's ORDER BY, here its single
  // COMPONENTE item.
  QCOMPARE(chain.data.keyOrder().size(), std::size_t(1));
  QCOMPARE(chain.data.keyOrder()[0].name, std::string("COMPONENTE"));
}

// The Q_OBJECT class is declared in this .cpp, so the generated .moc file is included at its end;
// the test runs without a GUI application.
QTEST_GUILESS_MAIN(DataSetFieldsTest)
#include "test_dataset_fields.moc"
