#include "app/workstation.h"

#include "app/app_state.h"
#include "app/shell_view.h"
#include "data/UDM.h"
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
    if (estacoes.applyUpdates(0) == 0) return;
    for (const std::string& m : estacoes.lastApplyErrors()) reason += "\r" + m;
  } catch (const std::exception& error) {
    reason = std::string("\r") + error.what();
  }
  ShowMessage("N\343o foi poss\355vel marcar a esta\347\343o como em uso." + reason);
}

}  // namespace

std::string BindWorkstation(ShellView& view) {
  AppState.Station.clear();
  std::string result;
  view.SetLoginNameText(AppState.UserName);

  CachedDataSet& estacoes = DM->Estacoes;
  estacoes.close();
  // The name goes through SqlQuote, so an apostrophe in it cannot break the statement.
  estacoes.setCommandText("Select " + AppState.StationColumns + " from ESTACOES where UPPER(USUARIO) = " +
                          SqlQuote(UpperAscii(AppState.UserName.str())));
  estacoes.open();

  // An empty result is "not found" even for an empty name, so nothing is marked or added.
  if (estacoes.isEmpty() ||
      UpperAscii(estacoes.fieldByName("Usuario").asText()) != UpperAscii(AppState.UserName.str())) {
    ShowMessage(NotFoundMessage(AppState.UserName));
  } else {
    AppState.StoreCnpj = estacoes.fieldByName("CNPJ").asText();
    AppState.Station = estacoes.fieldByName("Estacao").asText();
    result = estacoes.fieldByName("DatBasNam").asText();
    view.SetCaption("  CAD. DE PERDAS  -  Usu\341rio: \"" + AppState.UserName + "\"   Esta\347\343o: " +
                    AppState.Station.str());
    MarkInUse(estacoes);
  }
  estacoes.close();
  return result;
}
