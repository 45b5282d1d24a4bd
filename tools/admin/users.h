#pragma once
// Users of the suite (USUARIOS) and their workstations (ESTACOES).
#include <string>
#include "db/connection.h"

// The store's tax number (CNPJ) of the demo suite: 14 digits with valid check digits.
inline constexpr char kDemoStoreCnpj[] = "11222333000181";

// An access text that admits `loginName` to the losses module: its second character is
// the first letter of the upper-cased name with its code raised by 3 (modulo 256).
std::string AccessTextFor(const std::string& loginName);

// Adds the user (name and password upper-cased and encoded as the login compares them)
// or, when the encoded name is there already, gives it the new password and access.
// Texts are CP1252. Returns true when the user was new. Throws AdminError when the name
// is empty or longer than 15 characters, or the password longer than 6.
bool AddOrUpdateUser(Transaction& transaction, Connection& connection, const std::string& name,
                     const std::string& password, const std::string& station);

// Makes sure ESTACOES holds a row for the user (compared in upper case, as the binding
// does). A new row takes `preferredStation` when free, else the lowest free two-digit
// code, and the store's CNPJ of the other rows (the demo CNPJ when there is none).
// Returns the station code of the user's row.
std::string EnsureWorkstation(Transaction& transaction, Connection& connection, const std::string& user,
                              const std::string& preferredStation);
