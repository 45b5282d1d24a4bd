/*
 * Connects the data module's main connection to the server named in the settings, first changing
 * its client library when the folder file names one. A failed open is reported in an error box and
 * returns false. After a successful open the database is asked whether forced writes are on, and a
 * warning is shown if they are off.
 */
#include "app/connect_data_module.h"

#include "app/client_library.h"
#include "app/suite_settings.h"
#include "store/data_module.h"
#include "db/db_error.h"
#include "platform/error_handler.h"
#include "platform/messages.h"
#include "platform/suite_paths.h"
#include "platform/text.h"

namespace {

void WarnWithoutForcedWrites(Connection& connection) {
  // Starts true so that only a definite "off" answer brings the warning.
  bool on = true;
  try {
    on = ForcedWritesOn(connection);
  } catch (const DbError&) {
    return;  // a warning only: a database that cannot tell is not held against the user
  }
  if (!on)
    ShowMessage(Utf8ToCp1252("O banco de dados está sem gravação forçada (forced writes): uma queda de energia "
                             "pode perder perdas gravadas."));
}

}  // namespace

bool ConnectDataModule(DataModule& dm, const SuiteSettings& settings) {
  const std::string folder = ReadClientLibraryFolder(dm.suite().map("c:\\kestroda\\CaminhoGDS.txt"));
  if (!folder.empty()) dm.stockDb.setLibraryName(ClientLibraryFile(folder));
  // The connection is closed first, so the open below starts again with the new library and
  // database parameter.
  dm.stockDb.close();
  dm.stockDb.setParam("DataBase", DatabaseParameter(settings.serverAddress()));
  try {
    dm.stockDb.open();
  } catch (const DbError& error) {
    ShowErrorMessage(ConnectionFailureMessage(settings.serverAddress(), ErrorClassName(error), error.what()));
    return false;
  }
  WarnWithoutForcedWrites(dm.stockDb.connection());
  return true;
}
