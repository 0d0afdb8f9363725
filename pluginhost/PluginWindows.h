#pragma once
// The windows of a running plug-in, as the window system lists them.
#include <QtGlobal>

namespace vopa {

// Raises the top-level windows of the processes in that process group above
// the others, without taking the keyboard focus from where it is. Works on
// an X11 desktop whose window manager lists its windows with their process
// ids (_NET_CLIENT_LIST, _NET_WM_PID); elsewhere it does nothing.
void RaiseWindowsOfGroup(qint64 group);

}  // namespace vopa
