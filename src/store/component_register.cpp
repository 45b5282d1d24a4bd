#include "store/component_register.h"

#include "db/sql_quote.h"
#include "store/schema.h"

ComponentRegister::ComponentRegister(SqlConnection& connection)
    : TableStore({"SQLDS_Componen", "DSP_Componen", "Componentes", "DS_Componentes"}, connection,
                 "select First 1 " + ComponentColumnList() + " from COMPONEN order by COMPONENTE", UpdateMode::KeyOnly,
                 {"CODIGO"}, "COMPONEN", ComponentesStoredFields()),
      names_({"SQLDS_CompNome", "DSP_CompNome", "CompNome", "DS_CompNome"}, connection.driver(),
             "Select " + ColumnList(CompNomeStoredFields()) + " from COMPONEN order by COMPONENTE",
             UpdateMode::KeyOnly, {"CODIGO"}, "COMPONEN", CompNomeStoredFields()) {
  // The full component record keeps its 63 fields whatever the SELECT returns.
  record().setFixedFields(true);
}

void ComponentRegister::ReadRecordNamed(const std::string& name) {
  // The name goes into the text quoted: a name with an apostrophe is looked up as it is.
  chain_.read("select * from COMPONEN where COMPONENTE = " + SqlQuote(name));
}

std::optional<Value> ComponentRegister::NameOfCode(const Value& code) {
  const std::optional<std::vector<Value>> found =
      connection_.connection().firstRow("select COMPONENTE from COMPONEN where CODIGO = ?", {code});
  if (!found) return std::nullopt;
  return (*found)[0];
}
