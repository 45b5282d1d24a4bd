#include "ui/widgets/db_date_edit.h"

#include "db/field.h"
#include "platform/dates.h"
#include "ui/widgets/qt_text.h"

DBDateEdit::DBDateEdit(QWidget* parent) : DBEdit(parent) {
  // Qt's '0' is an optional digit and '9' a required one: the mask of "!99/99/00".
  setInputMask(QStringLiteral("00/00/99;_"));
  reset();
}

QString DBDateEdit::fieldText(const Field& field, bool) const {
  if (field.type() != FieldType::Date && field.type() != FieldType::Timestamp) return ToQString(field.asText());
  if (field.isNull()) return {};
  // The mask holds the date only; a time of day is not shown here.
  return ToQString(FormatDateBr(field.asDateTime().days));
}

void DBDateEdit::writeField(Field& field, const QString& text) {
  // `text` is the mask's text without its blanks: "1/2/24" for "1_/2_/24", "//" when blank.
  const std::string typed = FromQString(text);
  if (typed.find_first_not_of(" /_") == std::string::npos) {
    field.setNull();
    return;
  }
  if (const auto days = ParseDateBr(typed, CurrentYear())) {
    field.setDateTime(DateTime{*days, 0});
    return;
  }
  // Not a date: the field refuses it with its own message.
  field.setText(typed);
}
