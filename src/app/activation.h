#pragma once
// The data side of the main window's first activation and creation.
#include <string>
#include <vector>

// Stores the station and component column lists (window creation).
void StoreCreationColumnLists();
// Activation, first step: write-down switch off, supplier and lot column lists stored.
void StoreActivationColumnLists();
// Every LABORATORIO of TABLAB in the order of its SELECT (TabLab is opened and closed).
std::vector<std::string> ReadLocations();
// Opens Componentes, Unidades and Perdas, in this order.
void OpenEntryDataSets();
