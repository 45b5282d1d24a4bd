#include "app/activation.h"

#include "data/data_module.h"

std::vector<std::string> ReadLocations(DataModule& dm) {
  std::vector<std::string> locations;
  CachedDataSet& tabLab = dm.TabLab;
  tabLab.open();
  Field& laboratorio = tabLab.fieldByName("Laboratorio");
  for (int row = 0; row < tabLab.recordCount(); ++row)
    locations.push_back(laboratorio.textOf(tabLab.valueAt(row, laboratorio.index())));
  tabLab.close();
  return locations;
}

void OpenEntryDataSets(DataModule& dm) {
  dm.Componentes.open();
  dm.Unidades.open();
  dm.Perdas.open();
}
