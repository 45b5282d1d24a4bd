/*
 * Runs the same connect sequence on TDM's SQLConnection1. It takes the server from
 * AppState.ServerIp, reports a failure with a plain message and makes no forced-writes check.
 */
#include "app/data_module_create.h"

#include "app/app_state.h"
#include "app/client_library.h"
#include "data/UDM.h"
#include "db/db_error.h"
#include "platform/error_handler.h"
#include "platform/messages.h"
#include "platform/suite_paths.h"

bool DataModuleCreate(TDM& dm) {
  const std::string folder = ReadClientLibraryFolder(MapSuitePath("c:\\kestroda\\CaminhoGDS.txt"));
  // Without a folder file, the library setting is left unchanged.
  if (!folder.empty()) dm.SQLConnection1.setLibraryName(ClientLibraryFile(folder));
  dm.SQLConnection1.close();
  dm.SQLConnection1.setParam("DataBase", DatabaseParameter(AppState.ServerIp));
  try {
    dm.SQLConnection1.open();
  } catch (const DbError& error) {
    ShowMessage(ConnectionFailureMessage(AppState.ServerIp, ErrorClassName(error), error.what()));
    return false;
  }
  return true;
}
