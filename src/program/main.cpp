// Program entry of kestroda-perdas: the application object, the message boxes and the
// general error handler, then the start-up sequence. The program reads no command-line
// arguments: the toolkit gets the program's name only.
#include "platform/termination_signals.h"
#include "ui/program.h"
#include "ui/widgets/qt_message_sink.h"

int main(int argc, char** argv) {
  // Before the toolkit and the database engine start their threads, which inherit the mask.
  const int terminationSignals = BlockTerminationSignals();
  int toolkitArgc = argc > 0 ? 1 : 0;
  char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  KestrodaApplication application(toolkitArgc, toolkitArgv);
  InstallQtErrorHandling();
  return RunProgram(terminationSignals);
}
