/*
 * Runs the close steps of the main window: it removes the in-use marker, closes the active
 * datasets, deletes incomplete losses and starts the suite tool if it exists.
 */
#include "app/shutdown.h"

#include "store/data_module.h"
#include "platform/suite_paths.h"
#include "platform/system.h"
#include "stock/incomplete_losses.h"

std::string FormCloseSteps(DataModule& dm) {
  RemoveFile(dm.suite().map("C:\\KESTRODA\\Em_Uso.txt"));
  for (CachedDataSet* dataSet : {&dm.losses.list(), &dm.components.names(), &dm.components.record(), &dm.synonyms.list(), &dm.units.list()})
    if (dataSet->active()) dataSet->close();
  std::string failure;
  // The failure is caught so that the tool still starts after a failed delete.
  try {
    DeleteIncompleteLosses(dm.stockDb.connection());
  } catch (const std::exception& error) {
    failure = error.what();
  }
  const std::string tool = dm.suite().map("c:\\kestroda\\Pormundel.exe");
  if (FileExists(tool)) StartDetached(tool, "PERDAS");
  return failure;
}
