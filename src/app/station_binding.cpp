/*
 * Binds the logged-in user to a station row. It copies the row's store, station code and database
 * name into the session, sets the caption and marks the row in use with a timestamp. MarkInUse
 * writes that change at once, and a failed write is reported without stopping the login.
 */
#include "app/station_binding.h"

#include "domain/session.h"
#include "app/shell_view.h"
#include "store/data_module.h"
#include "store/schema.h"
#include "db/sql_quote.h"
#include "platform/dates.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "platform/text.h"

std::string GetWindowsUserName() { return LogOnUserName(); }

namespace {

std::string NotFoundMessage(const std::string& user) {
  const std::string q = "\"" + user + "\"";
  return "N\343o foi poss\355vel selecionar uma \341rea de trabalho para o usu\341rio " + q + ". \r\r" +
         "Causas prov\341veis: \r\r" + "  1) Na tabela \"Estacoes.db\" n\343o foi inclu\355da uma esta\347\343o para o usu\341rio " +
         q + ".\r" +
         "     Obs: Criar tamb\351m a \341rea de trabalho f\355sica (pasta C:\\Kestroda\\InterfacXX) para este usu\341rio.\r" +
         "  --> Favor contactar o suporte t\351cnico da VEK SISTEMAS <--";
}

void MarkInUse(CachedDataSet& estacoes) {
  const DateTime now = Now();
  estacoes.edit();
  estacoes.fieldByName("EmUso").setText("S");
  estacoes.fieldByName("AtCaixa").setText("Ultima atividade: " + FormatDateBr(now.days) + " " + FormatTimeBr(now.ticks));
  estacoes.post();
  // Written at once; a failure is told but does not stop the login.
  std::string reason;
  try {
    // A zero result returns silently; otherwise the refusal reasons are gathered for the message.
    if (estacoes.applyUpdates(0) == 0) return;
    reason = RefusalReasons(estacoes);
    estacoes.revertRecord();  // the mark is the program's, not typed: it goes back as read
  } catch (const std::exception& error) {
    // A thrown error adds its text on a new line after the message.
    reason = std::string("\r") + error.what();
  }
  ShowMessage("N\343o foi poss\355vel marcar a esta\347\343o como em uso." + reason);
}

}  // namespace

std::string BindWorkstation(DataModule& dm, Session& session, ShellView& view) {
  // Cleared first, so a user without a station leaves the session without one.
  session.station.clear();
  std::string result;
  view.SetLoginNameText(session.userName);

  CachedDataSet& estacoes = dm.stations.list();
  // The name is upper-cased for the query, and the returned Usuario is upper-cased for the
  // comparison, so differences of case still match.
  dm.stations.ReadOfUser(UpperAscii(session.userName.str()));

  // An empty result is "not found" even for an empty name, so nothing is marked or added.
  if (estacoes.isEmpty() ||
      UpperAscii(estacoes.fieldByName("Usuario").asText()) != UpperAscii(session.userName.str())) {
    ShowMessage(NotFoundMessage(session.userName));
  } else {
    session.storeCnpj = estacoes.fieldByName("CNPJ").asText();
    session.station = estacoes.fieldByName("Estacao").asText();
    // Only DatBasNam is returned; the login treats an empty result as having no workstation, even
    // for a row that was found.
    result = estacoes.fieldByName("DatBasNam").asText();
    view.SetCaption("  CAD. DE PERDAS  -  Usu\341rio: \"" + session.userName + "\"   Esta\347\343o: " +
                    session.station.str());
    MarkInUse(estacoes);
  }
  estacoes.close();
  return result;
}
