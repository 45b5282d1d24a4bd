#pragma once
// Assistive technology names a data-aware combo box by its label (its accessible name),
// whatever item it shows; Qt's own interface names an editable box on Linux by its text,
// so "Local" would be heard as "Almoxarifado". The text stays the box's value.

// Makes the toolkit use that interface for every DBComboBox; once is enough, later calls
// do nothing.
void UseNamedComboBoxAccessibility();
