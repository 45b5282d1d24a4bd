/*
 * Sets up the MOVEST store, keyed on CODMOVEST, whose list writes each posted movement to the
 * server at once.
 */
#include "store/movement_list.h"

#include "store/schema.h"

MovementList::MovementList(SqlConnection& connection)
    : TableStore({"SQLDS_Movest", "DSP_Movest", "Movest", ""}, connection,
                 "select " + ColumnList(MovestColumns()) + " from MOVEST", UpdateMode::KeyOnly, {"CODMOVEST"},
                 "MOVEST") {
  list().afterPost = [this](CachedDataSet&) {
    chain_.writeBack("O movimento de estoque n\343o p\364de ser gravado no servidor.");
  };
}
