/*
 * Sizes the hashing pool by the machine's processors, with a minimum of two threads, and empties
 * it on destruction.
 */
#include "PasswordPool.h"

#include <QtCore/QThread>
#include <algorithm>

namespace talemoot::server {

PasswordPool::PasswordPool() {
    threads.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
}

PasswordPool::~PasswordPool() {
    threads.clear();
    threads.waitForDone();
}

} // namespace talemoot::server
