#pragma once
// The field definitions stored with eight of the module's cached datasets. Opening a
// chain replaces them with the columns the SELECT delivers; they give the fields before
// the first open and, for Componentes, which fields there are.
#include <vector>
#include "db/field_def.h"

std::vector<FieldDef> ComponentesStoredFields();
std::vector<FieldDef> CompNomeStoredFields();
std::vector<FieldDef> PerdasStoredFields();
std::vector<FieldDef> TabLabStoredFields();
std::vector<FieldDef> FornecedStoredFields();
std::vector<FieldDef> UsuariosStoredFields();
std::vector<FieldDef> UnidadesStoredFields();
std::vector<FieldDef> TutorialStoredFields();
