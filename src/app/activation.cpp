#include "app/activation.h"

#include "app/app_state.h"
#include "data/UDM.h"

void StoreCreationColumnLists() {
  AppState.StationColumns = kStationColumns;
  AppState.ComponentColumns = kComponentColumns;
}

void StoreActivationColumnLists() {
  AppState.SuppressWriteDown = false;
  AppState.SupplierColumns = kSupplierColumns;
  AppState.LotColumns = kLotColumns;
}

std::vector<std::string> ReadLocations() {
  std::vector<std::string> locations;
  CachedDataSet& tabLab = DM->TabLab;
  tabLab.open();
  Field& laboratorio = tabLab.fieldByName("Laboratorio");
  for (int row = 0; row < tabLab.recordCount(); ++row)
    locations.push_back(laboratorio.textOf(tabLab.valueAt(row, laboratorio.index())));
  tabLab.close();
  return locations;
}

void OpenEntryDataSets() {
  DM->Componentes.open();
  DM->Unidades.open();
  DM->Perdas.open();
}
