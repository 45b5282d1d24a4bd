/*
 * Sets up the TABLAB store, read in LABORATORIO order.
 */
#include "store/locations.h"

#include "store/schema.h"

// No key fields are given; its one stored field has none.
Locations::Locations(SqlConnection& connection)
    : TableStore({"SQLDS_TabLab", "DSP_TabLab", "TabLab", ""}, connection,
                 "select " + ColumnList(TabLabStoredFields()) + " from TABLAB order by LABORATORIO",
                 UpdateMode::AllColumns, {}, "TABLAB", TabLabStoredFields()) {}
