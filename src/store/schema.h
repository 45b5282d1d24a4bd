#pragma once
// One definition per table of what the module reads: the field definitions stored with
// eight of its cached datasets (opening a chain replaces them with the columns the SELECT
// delivers; they give the fields before the first open and, for Componentes, which fields
// there are), the columns of the tables read without stored fields, and the column lists
// of the SELECTs, all built from these definitions.
#include <string>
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

// Tables whose datasets keep no field definitions of their own.
std::vector<FieldDef> MovestColumns();
std::vector<FieldDef> EstLoteColumns();
std::vector<FieldDef> EstacoesColumns();
std::vector<FieldDef> SinonimosColumns();

// "A, B, C": the names of the definitions, in order.
std::string ColumnList(const std::vector<FieldDef>& defs);

// The column lists of the SELECTs built at run time.
std::string StationColumnList();    // ESTACOES
std::string ComponentColumnList();  // COMPONEN, every column
std::string LotColumnList();        // ESTLOTE
std::string SupplierColumnList();   // FORNECED
