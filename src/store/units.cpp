/*
 * Sets up the UNIDADES store, read in UNIDADE order.
 */
#include "store/units.h"

#include "store/schema.h"

// No key fields are given; UNIDADE is required but not a key.
Units::Units(SqlConnection& connection)
    : TableStore({"SQLDS_Unid", "DSP_Unid", "Unidades", "DS_Unidades"}, connection,
                 "select " + ColumnList(UnidadesStoredFields()) + " from UNIDADES order by UNIDADE",
                 UpdateMode::AllColumns, {}, "UNIDADES", UnidadesStoredFields()) {}
