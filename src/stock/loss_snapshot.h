#pragma once
// What the stock path takes from a loss: the values that decide its movement and the lot
// it lowers, read once from the loss's row (as posted, or as it was before a correction or
// a deletion) and cut to the widths the movement keeps.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/field_def.h"
#include "db/value.h"

struct LossSnapshot {
  std::string station;     // ESTACAO, 2
  std::string number;      // CODIGO as decimal text, 20
  std::string dcb;         // DCB, 20
  std::optional<int32_t> date;  // DATA, the day; none when the loss has no date
  std::string lot;         // LOTE, 30
  std::string supplier;    // FORNECEDOR, 35
  std::string component;   // COMPONENTE, 70
  std::string location;    // LABORATORIO, 20
  int64_t quantity = 0;    // QUANTIDADE in hundred-millionths, in the loss's unit
  std::string unit;        // UNIDADE

  // From a row of PERDAS: `fields` name the values (any order, any case).
  static LossSnapshot FromRow(const std::vector<FieldDef>& fields, const std::vector<Value>& values);

  // The loss can be written down: it names its component, lot, supplier, location and day.
  bool writable() const;
  // The values its write-down depends on are the same (lot, supplier, location, component,
  // DCB, date, quantity, unit).
  bool sameStock(const LossSnapshot& other) const;
};
