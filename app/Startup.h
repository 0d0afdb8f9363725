#pragma once
// Start-up of the program: the single-instance refusal and the sequence that
// brings the main window, the tools, the options strips and the colours into
// their start state.
#include <QLockFile>
#include <QString>

namespace vopa {

class frmMain;

// The per-user lock that marks a running program.
QString InstanceLockPath();
// True when another instance holds the lock; otherwise this process holds
// it (or runs without one when the lock cannot be made at all).
bool PreviousInstance(QLockFile& lock);
// The warning box a second start shows before it ends.
void ShowAlreadyRunning();
extern const char* const kSupportLine;

// Shows the main window (disabled while the steps run), prepares the tools,
// strips and colours, selects tool 0 and the first choice of each option
// group, and enables the window. No document is open afterwards.
void StartUp(frmMain& main);
// The preparation part of start-up.
void LoadStartup(frmMain& main);

}  // namespace vopa
