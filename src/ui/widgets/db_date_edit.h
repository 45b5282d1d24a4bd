#pragma once
// The date edit of a date or timestamp field, typed through the mask "!99/99/00;1;_":
// the text always shows the positions "__/__/__" with the slashes kept and the digits
// typed over the underscores; day and month digits may be left blank, the two year digits
// are required. The text is read as dd/mm/yy (a blank text clears the date). Esc after
// the text was changed shows the date of the row again and keeps the key; an Esc on an
// unchanged text goes on to the window (its cancel button).
#include "ui/widgets/db_edit.h"

class DBDateEdit : public DBEdit {
  Q_OBJECT
 public:
  explicit DBDateEdit(QWidget* parent = nullptr);

 protected:
  bool restoresOnEscape() const override { return true; }
  QString fieldText(const Field& field, bool focused) const override;
  void writeField(Field& field, const QString& text) override;
};
