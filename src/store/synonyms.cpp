/*
 * Sets up the SINONIMO store and looks one nickname up with a direct query outside the list.
 */
#include "store/synonyms.h"

#include "store/schema.h"

Synonyms::Synonyms(SqlConnection& connection)
    : TableStore({"SQLDS_Sinonimos", "DSP_Sinonimos", "Sinonimos", "DS_Sinonimos"}, connection,
                 "select " + ColumnList(SinonimosColumns()) + " from SINONIMO", UpdateMode::KeyOnly, {"APELIDO"},
                 "SINONIMO") {}

// Only the first matching row is used; its two columns fill the pair in SELECT order.
std::optional<Synonyms::Synonym> Synonyms::Find(const std::string& nickname) {
  const std::optional<std::vector<Value>> row = connection_.connection().firstRow(
      "select APELIDO, CODIGO from SINONIMO where APELIDO = ?", {Value::MakeText(nickname)});
  if (!row) return std::nullopt;
  return Synonym{(*row)[0], (*row)[1]};
}
