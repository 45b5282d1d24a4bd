/*
 * Sorts DbError values into kinds by looking for any of a fixed set of engine codes anywhere in
 * their code list, not only in the first code. It also builds a ConnectionLost from a cause,
 * keeping the cause's codes, SQLSTATE and SQL code.
 */
#include "db/db_error.h"

#include <algorithm>

// Linear search over every code of the error.
bool DbError::hasCode(intptr_t code) const {
  return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

bool IsConnectionLost(const DbError& error) {
  // network_error, net_read_err, net_write_err, lost_db_connection, conn_lost,
  // net_connect_err, net_connect_listen_err, connect_reject, unavailable, shutdown,
  // att_shutdown, shutinprog.
  static const intptr_t kLost[] = {335544721, 335544726, 335544727, 335544741, 335544648, 335544722,
                                   335544723, 335544421, 335544375, 335544528, 335544856, 335544506};
  // One matching code is enough; an error with no codes never counts.
  for (intptr_t code : kLost)
    if (error.hasCode(code)) return true;
  return false;
}

bool IsKeyViolation(const DbError& error) {
  // unique_key_violation, no_dup.
  return error.hasCode(335544665) || error.hasCode(335544349);
}

bool IsWriteConflict(const DbError& error) {
  // deadlock, lock_conflict, update_conflict, lock_timeout.
  static const intptr_t kConflict[] = {335544336, 335544345, 335544451, 335544510};
  for (intptr_t code : kConflict)
    if (error.hasCode(code)) return true;
  return false;
}

// Only this one code, which is also among those IsWriteConflict accepts.
bool IsUpdateConflict(const DbError& error) { return error.hasCode(335544451); }

// The server name goes into the first line, and the cause's text follows a carriage return.
ConnectionLost::ConnectionLost(const std::string& server, const DbError& cause)
    : DbError("Sem conex\343o com o servidor de dados (" + server + "). Verifique a rede e tente novamente.\r" +
                  cause.what(),
              cause.codes(), cause.sqlState(), cause.sqlCode()) {}
