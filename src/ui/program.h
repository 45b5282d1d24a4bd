#pragma once
// The composition root: the objects of one running program, each built once and handed
// what it needs: the settings, the workstation (session, data module, capabilities) with
// the main window as its screen, and the entry flow between them. Nothing of it is
// process-wide, so tests build one, or two, in a process.
#include <memory>

#include "app/suite_settings.h"
#include "app/workstation.h"

class LossEntryFlow;
class MainWindow;

class Program {
 public:
  // Builds the workstation over a hidden main window (connecting nothing) and the entry
  // flow; the manual and report windows are made for each opening.
  Program(const SuiteFolder& suite, SuiteSettings settings);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const SuiteSettings& settings() const { return settings_; }
  Workstation& workstation() { return workstation_; }
  DataModule& dataModule() { return workstation_.data; }
  MainWindow& window() { return *window_; }

 private:
  // Declared in the order they are built; they go in the reverse order: the flow's
  // connections first, then the capabilities, the window and the data module.
  SuiteSettings settings_;
  MainWindow* window_ = nullptr;  // the workstation's screen
  Workstation workstation_;
  std::unique_ptr<LossEntryFlow> flow_;
};

// The program's start-up, after the application object and the message sink exist:
// KESTRODA.INI, the objects, the connection, then the message loop. Command-line arguments
// are not read. The exit code: 0 also when KESTRODA.INI is missing or the connection cannot
// be made (the message has been shown and no window appeared). `terminationSignals` is the
// descriptor of BlockTerminationSignals: a termination request read from it closes the main
// window as the user would (-1: the program does not listen for them).
int RunProgram(int terminationSignals = -1);
