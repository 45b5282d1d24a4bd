/*
 * Holds the nine motive texts and maps a stored text back to its 1-based place in that list.
 */
#include "data/loss_motives.h"

#include <string_view>

const std::array<const char*, kMotiveCount> kLossMotives = {
    "Furto / Roubo",
    "Avaria",
    "Vencimento",
    "Apreens\xE3o / Recolhim. ANVISA",
    "Perda no processo",
    "Coleta para controle de qualidade",
    "Perda de exclus\xE3o da portaria 344",
    "Por desvio de qualidade",
    "Recolhimento do Fabricante",
};

int MotiveNumber(const std::string& motive) {
  std::size_t end = motive.size();
  while (end > 0 && motive[end - 1] == ' ') --end;
  const std::string_view text(motive.data(), end);
  for (int i = 0; i < kMotiveCount; ++i)
    if (text == kLossMotives[i]) return i + 1;
  return 0;
}
