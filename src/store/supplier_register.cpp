/*
 * Sets up the FORNECED store and reads suppliers either by trade-name prefix or all at once, both
 * in trade-name order.
 */
#include "store/supplier_register.h"

#include "store/schema.h"

SupplierRegister::SupplierRegister(SqlConnection& connection)
    : TableStore({"SQLS_Forneced", "DSP_Forneced", "Forneced", "DS_Forneced"}, connection,
                 "select " + ColumnList(FornecedStoredFields()) + " from FORNECED", UpdateMode::KeyOnly, {"CODIGO"},
                 "FORNECED", FornecedStoredFields()) {}

// STARTING WITH compares a prefix: "Ali" finds a trade name beginning "Alimentos" but not one that
// only contains it further in.
void SupplierRegister::ReadStartingWith(const std::string& tradeName) {
  chain_.read("Select " + SupplierColumnList() + " from FORNECED where NOMEFANTASIA starting with ? order by NOMEFANTASIA",
              {Value::MakeText(tradeName)});
}

void SupplierRegister::ReadAll() {
  chain_.read("Select " + SupplierColumnList() + " from FORNECED order by NOMEFANTASIA");
}
