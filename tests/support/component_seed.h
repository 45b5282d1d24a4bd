#pragma once
// A small component register for the look-up and unit tests: components of group MP and
// others, controlled and not, in g, mg, ml (with and without a density); synonyms, one of
// them pointing at no component; and units.
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/sql_quote.h"
#include "platform/text.h"
#include "support/fixtures.h"

struct SeedComponent {
  const char* code;
  const char* name;  // UTF-8
  const char* group;
  const char* unit;
  const char* controlled;
  const char* density;  // SQL literal
  const char* lot;
  const char* supplier;
  const char* dcb;
  const char* regms;
};

// In name order (CP1252 byte order): Diazepam, Dipirona gotas, Glicerina, Vitamina C, Óleo ...
inline const std::vector<SeedComponent>& SeedComponents() {
  static const std::vector<SeedComponent> components = {
      {"C01", "Vitamina C", "MP", "G", "NAO", "null", "VC01", "Alfa", "08902", "REG-VC"},
      {"C02", "Diazepam", "MP", "mg", "sim", "null", "DZ01", "Beta", "03029", "REG-DZ"},
      {"C03", "Dipirona gotas", "PA", "ml", "NAO", "1.1", "DG01", "Gama", "99999", "1.0235.0001"},
      {"C04", "Glicerina", "MP", "ml", "NAO", "0.8", "GL01", "Alfa", "04567", ""},
      {"C05", "Óleo de amêndoa d'água", "MP", "ml", "NAO", "0", "OA01", "Delta", "06543", ""},
      {"C06", "Talco", "MP", "g", "NAO", "null", "TA01", "Alfa", "08800", ""},
  };
  return components;
}

inline void SeedRegister(const ConnectParams& params, const std::vector<std::string>& units = {"g", "kg", "mg", "ml", "un"}) {
  std::vector<std::string> statements;
  for (const SeedComponent& c : SeedComponents())
    statements.push_back(std::string("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID, CONTROLADA, DENSIDADE, LOTE, "
                                     "FORNECEDOR, DCB, REGMSMEDICAM) values ('") +
                         c.code + "', " + SqlQuote(Utf8ToCp1252(c.name)) + ", '" + c.group + "', '" + c.unit +
                         "', '" + c.controlled + "', " + c.density + ", '" + c.lot + "', '" + c.supplier + "', '" +
                         c.dcb + "', '" + c.regms + "')");
  for (const char* synonym : {"('Vitc', 'C01', 'MP')", "('Calmante', 'C02', 'MP')", "('Fantasma', 'C99', 'MP')"})
    statements.push_back(std::string("insert into SINONIMO (APELIDO, CODIGO, GRUPO) values ") + synonym);
  for (const std::string& unit : units) statements.push_back("insert into UNIDADES (UNIDADE) values ('" + unit + "')");
  ExecSqlAll(params, statements);  // one connection for the whole register
}
