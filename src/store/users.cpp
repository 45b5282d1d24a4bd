/*
 * Sets up the USUARIOS store, read in user-name order and keyed on USUARIO for updates.
 */
#include "store/users.h"

#include "store/schema.h"

Users::Users(SqlConnection& connection)
    : TableStore({"SQLDS_Usuarios", "DSP_Usuarios", "Usuarios", "DS_Usuarios"}, connection,
                 "select " + ColumnList(UsuariosStoredFields()) + " from USUARIOS order by USUARIO",
                 UpdateMode::KeyOnly, {"USUARIO"}, "USUARIOS", UsuariosStoredFields()) {}
