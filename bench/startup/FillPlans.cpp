// Fills a plan database with plans, for measuring start-up with a well-used database:
// startup_fill_plans <folder> <count>
#include "host/SystemClock.h"
#include "host/SystemUuidSource.h"
#include "state/PlanStore.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without both a folder and a count, the program exits with status 2 before opening any
    // database.
    if (argc < 3)
        return 2;
    const vantorel::SystemClock clock;
    const vantorel::SystemUuidSource uuids;
    vantorel::DocumentDatabase database(QString::fromLocal8Bit(argv[1]));
    vantorel::PlanStore store(database, clock, uuids);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    QList<QFuture<vantorel::InvestmentPlan>> created;
    for (int index = 0; index < count; ++index) {
        vantorel::SimulationParams params = vantorel::defaultParams();
        // Horizons cycle from 1 to 60 years, so index 60 gets 1 year again.
        params.years = 1 + index % 60;
        // Names are shuffled by multiplying by 7919 modulo count; with count 10, index 1 becomes
        // "Plan 9".
        created.append(store.createPlan(QStringLiteral("Plan %1").arg((index * 7919) % count),
                                        {params, QStringLiteral("EUR"), "en"}, index == 0));
    }
    // main returns only after every createPlan future has finished.
    for (QFuture<vantorel::InvestmentPlan>& plan : created)
        plan.waitForFinished();
    return 0;
}
