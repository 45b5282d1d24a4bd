#pragma once
// What the stock write-down needs from the loss screen while it runs: the busy state (the
// navigator and the three main buttons off, the red progress label shown), the label's
// caption, and a repaint so the user sees the progress. The loss panel implements it;
// tests fake it.
#include <string>

class WriteDownView {
 public:
  virtual ~WriteDownView() = default;
  // busy: navigator off, progress label shown, Sair/Tabela/Pesquisa off; not busy: navigator
  // on, label hidden, the three buttons on.
  virtual void SetWriteDownBusy(bool busy) = 0;
  virtual void SetWriteDownCaption(const std::string& caption) = 0;
  // Hides the progress label only (the controls stay off).
  virtual void HideWriteDownLabel() = 0;
  virtual void RepaintWriteDown() = 0;
};
