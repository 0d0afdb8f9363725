#pragma once
// Start-up of the program: the single-instance refusal and the sequence that
// brings the main window, the tools, the options strips and the colours into
// their start state.
#include <QString>

namespace vopa {

class frmMain;
class frmSplash;

// The warning box a second start shows before it ends.
void ShowAlreadyRunning();
extern const char* const kSupportLine;

// Shows the main window (disabled while the steps run) with the splash
// window in front of it, prepares the pop-ups, tools, strips and colours,
// loads the swatches, selects tool 0 and the first choice of each option
// group, removes the splash window and enables the main window. No document
// is open afterwards.
void StartUp(frmMain& main);
// The same with a splash window the caller made (and may watch).
void StartUp(frmMain& main, frmSplash& splash);
// The preparation part of start-up; each step's status shows on the splash.
void LoadStartup(frmMain& main, frmSplash& splash);

}  // namespace vopa
