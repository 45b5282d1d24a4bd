/*
 * Defines the one shared state; a reset replaces it with default values.
 */
#include "app/app_state.h"

AppStateData AppState;

void ResetAppState() { AppState = AppStateData{}; }
