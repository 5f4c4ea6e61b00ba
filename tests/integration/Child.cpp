/*
 * Keeps QProcess children from outliving the test, through a kernel death signal set in the child
 * and through SIGKILL sent by pid.
 */
#include "Child.h"

#include <csignal>
#include <sys/prctl.h>

namespace talemoot::integration {

void StartChild(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start();
}

void KillChild(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    // A pid of 0 would make kill signal the test's whole process group.
    if (const qint64 pid = process.processId(); pid > 0) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    process.waitForFinished(5000);
}

} // namespace talemoot::integration
