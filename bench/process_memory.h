#pragma once
// The resident memory of a process as the kernel counts it, for the drivers that print it.

#include <QByteArray>
#include <QFile>
#include <QString>

// VmRSS, the memory resident now, and VmHWM, its peak, in MB (-1 when unknown).
struct Memory {
    double rss = -1, peak = -1;
};

inline Memory memoryOf(const QString& pid = QStringLiteral("self")) {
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
