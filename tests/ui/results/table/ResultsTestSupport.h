/*
 * Test doubles for the results table tests: a clock that always returns the time it was built
 * with, and a results model that counts display-role reads while returning the base model's data
 * unchanged.
 */
#pragma once

#include "report/ResultsTableModel.h"
#include "state/Clock.h"
#include "support/FakeFileDialogs.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vantorel::test {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime now)
        : m_now(std::move(now))
    {}
    QDateTime nowUtc() const override { return m_now; }

private:
    QDateTime m_now;
};

// The table's model, counting the cells it formats.
class CountingResultsModel final : public ResultsTableModel {
public:
    using ResultsTableModel::ResultsTableModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            ++formatted;
        return ResultsTableModel::data(index, role);
    }

    // Mutable because data() is const; only DisplayRole requests add to it, so other roles leave
    // the count as it was.
    mutable int formatted = 0;
};

} // namespace vantorel::test
