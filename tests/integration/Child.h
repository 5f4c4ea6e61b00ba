#pragma once

#include <QtCore/QProcess>

namespace talemoot::integration {

// Starts a child of the test that dies with it even when the test crashes.
void StartChild(QProcess& process);
// Ends the child, when still running, with SIGKILL to its pid and waits for it.
void KillChild(QProcess& process);

} // namespace talemoot::integration
