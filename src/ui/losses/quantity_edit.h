#pragma once
// The quantity edit of the loss panel: a typed quantity is read the Brazilian way
// ("1.250,5" is 1250.5) before it goes into the field; a text that is no number is refused
// with "Valor inválido. Favor corrigir a quantidade." and the focus stays in the edit.
#include "ui/widgets/db_edit.h"

class QuantityEdit : public DBEdit {
  Q_OBJECT
 public:
  using DBEdit::DBEdit;

 protected:
  void writeField(Field& field, const QString& text) override;
};
