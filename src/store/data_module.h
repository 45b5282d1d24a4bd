#pragma once
// The data module: both connections and one store per table the module uses, each with
// its chain and its own statements. The connections, datasets and data sources keep the
// names the suite knows them by as their name strings.
#include <string>
#include <vector>

#include "db/sql_connection.h"
#include "db/table_chain.h"
#include "platform/suite_paths.h"
#include "store/component_register.h"
#include "store/locations.h"
#include "store/loss_list.h"
#include "store/lot_list.h"
#include "store/manual_page_store.h"
#include "store/movement_list.h"
#include "store/stations.h"
#include "store/supplier_register.h"
#include "store/synonyms.h"
#include "store/units.h"
#include "store/users.h"

class DataModule {
 public:
  // Builds the connections and every store with its design-time text; connects nothing
  // (ConnectDataModule does, at start-up). `suite`: the suite folder the connections'
  // local paths lead to.
  explicit DataModule(const SuiteFolder& suite);
  ~DataModule();
  DataModule(const DataModule&) = delete;
  DataModule& operator=(const DataModule&) = delete;

  const SuiteFolder& suite() const { return suite_; }

 private:
  SuiteFolder suite_;

 public:
  SqlConnection stockDb;   // the suite database
  SqlConnection manualDb;  // the manual database

  MovementList movements;
  LotList lots;
  ComponentRegister components;
  Synonyms synonyms;
  LossList losses;
  Locations locations;
  SupplierRegister suppliers;
  Users users;
  Stations stations;
  Units units;
  ManualPageStore manualPages;
  // A free query for a one-off SELECT on the suite database whose text the caller sets
  // (SQLQuery1).
  TableChain query;
};
