#include "app/workstation.h"

Workstation::Workstation(const SuiteFolder& suite, const MakeScreen& makeScreen)
    : data(suite),
      screen_(makeScreen(data, session)),
      views_(screen_->views()),
      writeDown(views_.writeDown, suite),
      lossRules(data, session, views_.loss, component, &writeDown),
      componentLookup(data, component, views_.component),
      lossUnits(data, component, views_.units),
      lotSelection(data, views_.lot),
      supplierSelection(data, views_.supplier),
      locationCheck(data, views_.location),
      lossSearch(data, lossRules, component, views_.search) {
  // After a post or a delete the list is re-read apart: other stations' losses come in
  // without the user waiting for them.
  lossRules.posting().setListChanged([this] { lossSearch.RefreshList(); });
}
