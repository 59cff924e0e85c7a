// A process that saves plans as fast as it can, for the crash test to kill. It prints one
// line after each save has completed: "created <id>" or "saved <initialDeposit>".
#include "state/PlanStore.h"

#include <QCoreApplication>
#include <QUuid>

#include <cstdio>

namespace {

class Clock final : public vantorel::Clock {
public:
    QDateTime nowUtc() const override { return QDateTime::currentDateTimeUtc(); }
};

class Uuids final : public vantorel::UuidSource {
public:
    QString createUuid() const override
    {
        return QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
};

void report(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const Clock clock;
    const Uuids uuids;
    vantorel::DocumentDatabase database(QString::fromLocal8Bit(argv[1]));
    vantorel::PlanStore store(database, clock, uuids);
    const vantorel::PlanSnapshot snapshot{vantorel::defaultParams(), QStringLiteral("EUR"), "en"};

    const vantorel::InvestmentPlan saved =
        store.createPlan(QStringLiteral("saved"), snapshot).result();
    report(QStringLiteral("created ") + saved.id);
    for (int count = 1;; ++count) {
        vantorel::SimulationParams params = snapshot.params;
        params.initialDeposit = count;
        store.updatePlan(saved.id, {.params = params}).waitForFinished();
        report(QStringLiteral("saved %1").arg(count));
        const vantorel::InvestmentPlan plan =
            store.createPlan(QStringLiteral("plan %1").arg(count), snapshot).result();
        report(QStringLiteral("created ") + plan.id);
    }
}
