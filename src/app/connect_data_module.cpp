#include "app/connect_data_module.h"

#include "app/client_library.h"
#include "app/suite_settings.h"
#include "data/data_module.h"
#include "db/db_error.h"
#include "platform/error_handler.h"
#include "platform/messages.h"
#include "platform/suite_paths.h"

bool ConnectDataModule(DataModule& dm, const SuiteSettings& settings) {
  const std::string folder = ReadClientLibraryFolder(MapSuitePath("c:\\kestroda\\CaminhoGDS.txt"));
  if (!folder.empty()) dm.SQLConnection1.setLibraryName(ClientLibraryFile(folder));
  dm.SQLConnection1.close();
  dm.SQLConnection1.setParam("DataBase", DatabaseParameter(settings.serverAddress()));
  try {
    dm.SQLConnection1.open();
  } catch (const DbError& error) {
    ShowErrorMessage(ConnectionFailureMessage(settings.serverAddress(), ErrorClassName(error), error.what()));
    return false;
  }
  return true;
}
