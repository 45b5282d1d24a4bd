/*
 * Reads the laboratory locations and opens the datasets used for entering losses, on the main
 * window's first activation. ReadLocations leaves the locations dataset closed again.
 */
#include "app/activation.h"

#include "store/data_module.h"

std::vector<std::string> ReadLocations(DataModule& dm) {
  std::vector<std::string> locations;
  CachedDataSet& tabLab = dm.locations.list();
  tabLab.open();
  Field& laboratorio = tabLab.fieldByName("Laboratorio");
  // Takes each row's Laboratorio value as text, in row order.
  for (int row = 0; row < tabLab.recordCount(); ++row)
    locations.push_back(laboratorio.textOf(tabLab.valueAt(row, laboratorio.index())));
  tabLab.close();
  return locations;
}

void OpenEntryDataSets(DataModule& dm) {
  dm.components.record().open();
  dm.units.list().open();
  dm.losses.list().open();
}
