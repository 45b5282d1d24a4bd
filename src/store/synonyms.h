#pragma once
// SINONIMO: the nicknames of components (dataset Sinonimos) and the look-up of one.
#include <optional>
#include <string>

#include "store/table_store.h"

class Synonyms : public TableStore {
 public:
  explicit Synonyms(SqlConnection& connection);

  struct Synonym {
    Value nickname;  // APELIDO as stored
    Value code;      // CODIGO of its component (may be null)
  };
  // The synonym whose nickname the engine finds equal to `nickname`.
  std::optional<Synonym> Find(const std::string& nickname);
};
