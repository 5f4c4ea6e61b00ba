/*
 * Drives a client process over a line protocol: Post writes one command line, and Await collects
 * the lines up to the one that closes the answer. ReadLine is the one place that takes lines from
 * standard output, and it sorts them into events and output. Await and AwaitEvent both read
 * through it, so a line of the other kind that arrives during a wait is queued, not lost. Standard
 * error gathers in one string, from which the reports and the diagnostics are taken.
 */
#include "ClientProcess.h"

#include "Child.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>

namespace talemoot::integration {

ClientProcess::ClientProcess(std::string clientName, quint16 serverPort)
    : ClientProcess(std::move(clientName), serverPort, QString()) {}

ClientProcess::ClientProcess(std::string clientName, quint16 serverPort, const QString& clientFolder)
    : ClientProcess(std::move(clientName), serverPort, clientFolder, QStringList()) {}

ClientProcess::ClientProcess(std::string clientName, quint16 serverPort, std::uint32_t seed)
    : ClientProcess(std::move(clientName), serverPort, QString(),
                    QStringList{QStringLiteral("--seed"), QString::number(seed)}) {}

// The other constructors end here. An empty folder asks for a temporary one, which goes away with
// the object. The folder is initialised from ownFolder, so ownFolder must stay declared before it.
ClientProcess::ClientProcess(std::string clientName, quint16 serverPort, const QString& clientFolder,
                             QStringList extraArguments)
    : name(std::move(clientName))
    , ownFolder(clientFolder.isEmpty() ? std::make_unique<QTemporaryDir>() : nullptr)
    , folder(ownFolder ? ownFolder->path() : clientFolder) {
    process.setProgram(QStringLiteral(TALEMOOT_TEST_CLIENT_BINARY));
    process.setArguments(QStringList{QStringLiteral("--port"), QString::number(serverPort),
                                     QStringLiteral("--folder"), folder} +
                         extraArguments);
    StartChild(process);
    EXPECT_TRUE(process.waitForStarted(5000)) << name;
}

ClientProcess::~ClientProcess() {
    if (process.state() == QProcess::Running) {
        Post("quit");
        process.closeWriteChannel();
        if (!process.waitForFinished(3000)) {
            KillChild(process);
        }
    }
    // HasFailure covers the whole test so far, so a client prints even when another client's check
    // failed. The temporary folder still exists here, as members are destroyed after this body.
    if (::testing::Test::HasFailure()) {
        PrintDiagnostics();
    }
}

void ClientProcess::Post(const std::string& command) {
    process.write(QByteArray::fromStdString(command + "\n"));
    process.waitForBytesWritten(1000);
}

bool ClientProcess::ReadLine(const QDeadlineTimer& deadline) {
    // A complete line already buffered is taken even when the deadline has passed or the process
    // has ended. Waiting in slices of at most 100 ms lets the loop look at both again.
    while (!process.canReadLine()) {
        if (process.state() != QProcess::Running || deadline.hasExpired()) {
            return false;
        }
        process.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 100)));
    }
    std::string line = process.readLine().trimmed().toStdString();
    // The line "event get_logs 3" is kept as "get_logs 3", once in the queue that AwaitEvent
    // empties and once in the lasting list.
    if (line.starts_with("event ")) {
        line.erase(0, 6);
        allEvents.push_back(line);
        events.push_back(std::move(line));
    } else {
        output.push_back(std::move(line));
    }
    return true;
}

Answer ClientProcess::Await(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    Answer answer;
    while (true) {
        while (!output.empty()) {
            std::string line = std::move(output.front());
            output.pop_front();
            if (line == "ok" || line.starts_with("ok ") || line.starts_with("error ")) {
                answer.ok = line.starts_with("ok");
                // For "ok 5" the space is at 2, so the text starts at 3 and is "5". A bare "ok"
                // has no space: npos + 1 wraps to 0 and the text would be "ok", hence the clearing
                // below.
                answer.text = line.substr(std::min<std::size_t>(line.find(' ') + 1, line.size()));
                if (line == "ok") {
                    answer.text.clear();
                }
                return answer;
            }
            answer.lines.push_back(std::move(line));
        }
        if (!ReadLine(deadline)) {
            answer.text = name + ": no answer in time";
            return answer;
        }
    }
}

// Answers carry no mark of their command and are matched by order alone, so each Post needs its
// own Await before the next Call.
Answer ClientProcess::Call(const std::string& command, int timeoutMs) {
    Post(command);
    return Await(timeoutMs);
}

std::string ClientProcess::Ok(const std::string& command, int timeoutMs) {
    const Answer answer = Call(command, timeoutMs);
    // The failure is not fatal: the test goes on with the error's text as the result.
    EXPECT_TRUE(answer.ok) << name << " " << command << ": " << answer.text;
    return answer.text;
}

std::optional<std::string> ClientProcess::AwaitEvent(const std::string& prefix, int timeoutMs) {
    // One deadline spans the whole call, so events that do not match do not extend it.
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        while (!events.empty()) {
            std::string event = std::move(events.front());
            events.pop_front();
            if (event.starts_with(prefix)) {
                return event;
            }
        }
        if (!ReadLine(deadline)) {
            return std::nullopt;
        }
    }
}

std::vector<Log> ClientProcess::Dump() {
    const Answer answer = Call("dump");
    EXPECT_TRUE(answer.ok) << name << ": " << answer.text;
    std::vector<Log> logs;
    for (const std::string& line : answer.lines) {
        const auto log =
            line.starts_with("log ") ? Log::FromJson(std::string_view(line).substr(4)) : std::nullopt;
        // A line that is no readable log fails the test and is left out, so the result can be
        // shorter than the answer.
        EXPECT_TRUE(log) << name << ": " << line;
        if (log) {
            logs.push_back(*log);
        }
    }
    return logs;
}

std::vector<std::string> ClientProcess::Reports() {
    // Reading drains the pipe, so the text is appended to what came before and searched from the
    // start. A second call therefore returns the earlier reports again.
    errors += process.readAllStandardError().toStdString();
    std::vector<std::string> reports;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("report: ")) {
            reports.push_back(line.substr(8));
        }
    }
    return reports;
}

void ClientProcess::PrintDiagnostics() {
    errors += process.readAllStandardError().toStdString();
    std::cerr << "--- " << name << " standard error:\n" << errors;
    QFile file(QDir(folder).filePath(QStringLiteral("diagnostic.log")));
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    constexpr qsizetype shown = 60;
    std::cerr << "--- " << name << " diagnostic log, last " << shown << " lines:\n";
    // With 100 lines the loop starts at 40; with 10 the difference is -50 and it starts at 0,
    // which needs the signed type. A newline at the file's end yields an empty last entry that
    // counts as one of the lines.
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - shown); i < lines.size(); ++i) {
        std::cerr << lines[i].left(300).toStdString() << '\n';
    }
}

} // namespace talemoot::integration
