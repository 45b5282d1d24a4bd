/*
 * Builds the demo KESTRODA.INI text in CP1252 with CRLF line ends: a title, a rule of 58 '='
 * characters, then one "label value" line for each setting in the listed order. Every label is
 * checked against kSuiteSettingLabels before it is written. An unknown label throws
 * std::logic_error; in init-demo that throw comes after both databases exist, so the cleanup there
 * removes them and main reports the error with exit code 2.
 */
#include "suite_ini.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "app/suite_settings.h"
#include "platform/text.h"

namespace {

// 15780518 is a light sky blue (red A6, green CA, blue F0 as the screens read it).
constexpr char kLightBlue[] = "15780518";

// Returns the label, one space, the value converted from UTF-8, and CRLF. For example a label with
// "SIM" ends in " SIM\r\n", and an empty value leaves the label followed by a single space.
std::string SettingLine(std::string_view label, std::string_view value) {
  // Only labels the suite's reader knows: a typo would silently drop the setting.
  const bool known = std::any_of(kSuiteSettingLabels.begin(), kSuiteSettingLabels.end(),
                                 [&](const char* l) { return label == l; });
  // Besides being known, every label must be exactly 48 characters long.
  if (!known || label.size() != 48) throw std::logic_error("unknown KESTRODA.INI label: " + std::string(label));
  return std::string(label) + " " + Utf8ToCp1252(value) + "\r\n";
}

}  // namespace

std::string DemoSuiteIni() {
  // The order of this list is the order of the lines in the file; the values are UTF-8 literals,
  // converted line by line.
  const std::vector<std::pair<std::string_view, std::string_view>> settings = {
      {kServerIpLabel, ""},
      {"IP DA ESTACAO DO USUARIO.......................:", "127.0.0.1"},
      {"IP DO BACKUP DO BD LOCAL (BKPPED)..............:", ""},
      {"IP DO BACKUP DO BD CENTRAL.....................:", ""},
      {"CAMINHO DO BACKUP MANUAL DO BD DO SISTEMA......:", "C:\\KESTRODA\\BACKUP"},
      {kScreenColorLabel, kLightBlue},
      {"LOG DE ATIVIDADES..............................:", "SIM"},
      {"PADRAO PRECO MINIMO............................:", "NAO"},
      {"MODELO DA REQUISICAO...........................:", "1"},
      {"ATENDENTE OBRIGATORIO..........................:", "SIM"},
      {"REQUISICAO EM 1 OU 2 VIAS......................:", "2"},
      {"ALERTAR QUANDO VALIDADE MENOR QUE N (DIAS).....:", "30"},
      {"QDE GOTAS POR ML DO CONTA-GOTAS................:", "20"},
      {"VALOR DA HORA DE MANIPULACAO...................:", "45,00"},
      {"COR PADRAO DAS CAPSULAS........................:", "INCOLOR"},
      {"LABORATORIO PADRAO.............................:", "LAB CENTRAL"},
      {"TEMPO PARA LOGOFF AUTOMATICO...................:", "0"},
      {"PREENCHIMENTO OBRIGATORIO DOS DADOS DO SNGPC...:", "SIM"},
      {"ECF UTILIZADO..................................:", "NENHUM"},
      {"QDE PADRAO DE DIAS PARA PESQUISA DE PEDIDOS....:", "7"},
      {"CONVERTER A UNIDADE ML PARA G NA OM............:", "SIM"},
      {"MOSTRAR DENSIDADE DO COMPONENTE NA OM..........:", "SIM"},
  };
  // The title has accented letters, and each one becomes a single byte after conversion.
  std::string text = Utf8ToCp1252("CONFIGURAÇÃO DO SISTEMA KESTRODA - FARMÁCIA DE MANIPULAÇÃO\r\n");
  text += std::string(58, '=') + "\r\n";
  for (const auto& [label, value] : settings) text += SettingLine(label, value);
  return text;
}
