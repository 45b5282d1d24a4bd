/*
 * Builds the two connections from shared login settings and binds each store to one of them; only
 * the manual pages use the manual database.
 */
#include "store/data_module.h"

namespace {

// The two connections differ only in database and server character set; the manual database passes
// an empty one.
SqlConnection::Params ConnectionParams(const std::string& database, const std::string& serverCharSet) {
  return {
      {"Database", database},
      {"RoleName", "RoleName"},
      {"User_Name", "sysdba"},
      {"Password", "tamberlot"},
      {"ServerCharSet", serverCharSet},
      {"SQLDialect", "3"},
      {"WaitOnLocks", "True"},
  };
}

}  // namespace

// Members start in declaration order, so both connections exist before any store binds to them.
DataModule::DataModule(const SuiteFolder& suite)
    : suite_(suite),
      stockDb("SQLConnection1", ConnectionParams("127.0.0.1:c:\\kestroda\\dados\\kestroda.bd", "WIN1252"),
              suite.path()),
      manualDb("SQLConnection2", ConnectionParams("C:\\KESTRODA\\TUTORIAL.BD", ""), suite.path()),
      movements(stockDb),
      lots(stockDb),
      components(stockDb),
      synonyms(stockDb),
      losses(stockDb),
      locations(stockDb),
      suppliers(stockDb),
      users(stockDb),
      stations(stockDb),
      units(stockDb),
      manualPages(manualDb),
      query({"SQLQuery1", "DSP_Query1", "SQLQuery1", ""}, stockDb.driver(), "", UpdateMode::KeyOnly, {}, "") {}

DataModule::~DataModule() = default;
