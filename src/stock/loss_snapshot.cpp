/*
 * Builds a LossSnapshot from a PERDAS row by looking up each column by its upper-cased name and
 * cutting texts to the widths the movement keeps; writable and sameStock then only compare the
 * snapshot's fields.
 */
#include "stock/loss_snapshot.h"

#include "platform/text.h"
#include "stock/stock_quantity.h"

namespace {

const Value* Named(const std::vector<FieldDef>& fields, const std::vector<Value>& values, const char* name) {
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
    if (UpperAscii(fields[i].name) == name) return &values[i];
  return nullptr;
}

std::string Text(const Value* value, std::size_t width) {
  if (!value) return {};
  switch (value->kind) {
    case Value::Text: return CutTo(value->bytes, width);
    // A scaled number is rescaled to scale 0 and written in decimal, so CODIGO 42 becomes "42".
    case Value::Scaled: return CutTo(std::to_string(Rescale(value->number, value->scale, 0)), width);
    default: return {};
  }
}

}  // namespace

LossSnapshot LossSnapshot::FromRow(const std::vector<FieldDef>& fields, const std::vector<Value>& values) {
  auto named = [&](const char* name) { return Named(fields, values, name); };
  LossSnapshot loss;
  loss.station = Text(named("ESTACAO"), 2);
  loss.number = Text(named("CODIGO"), 20);
  loss.dcb = Text(named("DCB"), 20);
  // Only a Date or Timestamp sets the day; otherwise date stays empty and writable() is false.
  if (const Value* date = named("DATA"); date && (date->kind == Value::Date || date->kind == Value::Timestamp))
    loss.date = date->when.days;
  loss.lot = Text(named("LOTE"), 30);
  loss.supplier = Text(named("FORNECEDOR"), 35);
  loss.component = Text(named("COMPONENTE"), 70);
  loss.location = Text(named("LABORATORIO"), 20);
  // Without a QUANTIDADE column the quantity stays 0.
  if (const Value* quantity = named("QUANTIDADE")) loss.quantity = StockAmount(*quantity);
  loss.unit = Text(named("UNIDADE"), 5);
  return loss;
}

bool LossSnapshot::writable() const {
  return !component.empty() && !lot.empty() && !supplier.empty() && !location.empty() && date.has_value();
}

bool LossSnapshot::sameStock(const LossSnapshot& other) const {
  // Units compare without regard to case, and all other values compare exactly; station and number
  // are not compared.
  return lot == other.lot && supplier == other.supplier && location == other.location &&
         component == other.component && dcb == other.dcb && date == other.date && quantity == other.quantity &&
         UpperAscii(unit) == UpperAscii(other.unit);
}
