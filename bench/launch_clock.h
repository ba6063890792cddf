#pragma once
// What the drivers that time a program from its launch share: one clock for parent and child,
// the launch handed down in the environment, a network of nobody's (unshare -rn) where the
// system allows one, and the figures' summary and the machine's load.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

inline constexpr const char* kLaunchedVariable = "PELMORA_BENCH_LAUNCHED_NS";

inline std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Whether a command can run in a network namespace of its own, where nothing resolves or
// connects.
inline bool offlineAvailable() {
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rn"), QStringLiteral("true")});
    return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// Starts program with arguments now, telling it when (kLaunchedVariable), offline if asked.
inline void startLaunched(QProcess& child, QProcessEnvironment environment, const QString& program,
                          const QStringList& arguments, bool offline) {
    environment.insert(QString::fromLatin1(kLaunchedVariable), QString::number(monotonicNs()));
    child.setProcessEnvironment(environment);
    if (offline)
        child.start(QStringLiteral("unshare"),
                    QStringList{QStringLiteral("-rn"), program} + arguments);
    else
        child.start(program, arguments);
}

inline double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
inline QByteArray loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ')
                                          : QByteArray("?");
}
