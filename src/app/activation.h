#pragma once
// The data side of the main window's first activation.
#include <string>
#include <vector>

class DataModule;

// Every LABORATORIO of TABLAB in the order of its SELECT (TabLab is opened and closed).
std::vector<std::string> ReadLocations(DataModule& dm);
// Opens Componentes, Unidades and Perdas, in this order.
void OpenEntryDataSets(DataModule& dm);
