#include "ui/losses/quantity_edit.h"

#include <stdexcept>

#include "data/quantity.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "ui/widgets/qt_text.h"

void QuantityEdit::writeField(Field& field, const QString& text) {
  const std::string typed = FromQString(text);
  // An emptied edit empties the field; the check on leaving tells the user.
  if (TrimSpaces(typed).empty()) {
    DBEdit::writeField(field, QString());
    return;
  }
  const std::optional<double> quantity = ReadQuantity(typed);
  if (!quantity) throw std::runtime_error(kInvalidQuantity);
  DBEdit::writeField(field, ToQString(FormatNumberBr(*quantity)));
}
