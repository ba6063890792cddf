#pragma once
// What a process holds in memory, read from /proc: now (VmRSS) and at its peak (VmHWM).

#include <QByteArray>
#include <QFile>
#include <QString>

struct Memory {
    double rss = -1, peak = -1; // MB
};

// pid: a process id, or "self".
inline Memory memoryOf(const QString& pid) {
    Memory memory;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const double mb = line.simplified().split(' ').value(1).toDouble() / 1024;
        if (line.startsWith("VmRSS:")) memory.rss = mb;
        if (line.startsWith("VmHWM:")) memory.peak = mb;
    }
    return memory;
}
