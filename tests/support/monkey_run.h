#pragma once
// What the monkeys share: a run fixed by its seed, so that a failure replays exactly
// (PELMORA_MONKEY_SEED and PELMORA_MONKEY_STEPS make it another or a longer one), the steps
// taken last, and the first promise found broken, reported with both.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <random>

namespace pelmora::test {

inline unsigned environmentNumber(const char* name, unsigned fallback) {
    bool ok = false;
    const unsigned value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

class MonkeyRun {
public:
    MonkeyRun(std::uint32_t defaultSeed, int defaultSteps, int trailLength)
        : seed(environmentNumber("PELMORA_MONKEY_SEED", defaultSeed)),
          steps(int(environmentNumber("PELMORA_MONKEY_STEPS", unsigned(defaultSteps)))),
          trailLength_(trailLength) {}

    const std::uint32_t seed;
    const int steps;
    std::mt19937 rng;
    int step = 0;
    QStringList trail;
    QString broken; // the first promise found broken

    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }
    void note(const QString& what) {
        trail.append(QStringLiteral("%1: %2").arg(step).arg(what));
        if (trail.size() > trailLength_) trail.removeFirst();
    }
    void breaks(const QString& promise) {
        if (broken.isEmpty()) broken = promise;
    }

    // Takes one step after another (each checks the promises itself) until the steps are
    // done or a promise breaks. Empty when every promise held; else the seed, the step, the
    // promise and the steps before it.
    QString runSteps(const std::function<void()>& oneStep) {
        rng.seed(seed);
        for (step = 1; step <= steps && broken.isEmpty(); ++step)
            oneStep();
        if (broken.isEmpty()) return {};
        return QStringLiteral("seed %1, step %2: %3\nlast steps:\n  %4")
            .arg(seed)
            .arg(step - 1)
            .arg(broken, trail.join(QLatin1String("\n  ")));
    }

private:
    int trailLength_;
};

} // namespace pelmora::test
