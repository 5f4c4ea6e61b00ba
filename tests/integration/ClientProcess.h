#pragma once

#include "sync/Log.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot::integration {

// A command's answer: "ok …" or "error …", with the lines written before it.
struct Answer {
    bool ok = false;
    std::string text;
    std::vector<std::string> lines;
};

// One device: a talemoot-test-client process with a folder of its own, driven through its
// standard input and output. The process is killed with the object.
class ClientProcess {
public:
    static constexpr int answerMs = 45000;

    ClientProcess(std::string name, quint16 serverPort);
    // On a folder the test keeps, so that a later process finds what this one left there.
    ClientProcess(std::string name, quint16 serverPort, const QString& folder);
    // Whose dice roll the same on every run with the seed.
    ClientProcess(std::string name, quint16 serverPort, std::uint32_t seed);
    // Tells the client to quit; kills it when it does not. After a failed test it prints what
    // the client reported and the end of its diagnostic log.
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    void Post(const std::string& command);
    // The answer to the oldest command posted and not yet answered; not ok after the time-out.
    Answer Await(int timeoutMs = answerMs);
    Answer Call(const std::string& command, int timeoutMs = answerMs);
    // The text of the answer, failing the test unless it is ok.
    std::string Ok(const std::string& command, int timeoutMs = answerMs);

    // The oldest event not yet taken that starts with the prefix; the events before it are
    // dropped. None after the time-out.
    std::optional<std::string> AwaitEvent(const std::string& prefix, int timeoutMs);
    // Drops the events not yet taken.
    void DropEvents() { events.clear(); }
    // Every event so far, taken or not.
    const std::vector<std::string>& AllEvents() const { return allEvents; }
    // The logs the device has processed, in order.
    std::vector<Log> Dump();
    // What the device reported to its error reporter so far.
    std::vector<std::string> Reports();

    const std::string& Name() const { return name; }

private:
    ClientProcess(std::string name, quint16 serverPort, const QString& folder, QStringList extraArguments);
    // Reads one line into the events or the output; false when none came in time.
    bool ReadLine(const QDeadlineTimer& deadline);
    void PrintDiagnostics();

    std::string name;
    std::unique_ptr<QTemporaryDir> ownFolder;
    QString folder;
    QProcess process;
    std::deque<std::string> output;
    std::deque<std::string> events;
    std::vector<std::string> allEvents;
    std::string errors;
};

} // namespace talemoot::integration
