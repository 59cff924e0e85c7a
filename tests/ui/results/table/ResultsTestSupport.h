#pragma once

#include "report/ResultsTableModel.h"
#include "state/Clock.h"
#include "ui/services/SaveFileDialog.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vantorel::test {

// Answers the save dialog at once with a path set beforehand, empty for a cancel, and
// remembers what it was asked.
class FakeSaveFileDialog final : public SaveFileDialog {
public:
    QString chooseSavePath(QWidget* parent, const QString& title, const QString& suggestedName,
                           const QString& nameFilter) override
    {
        ++calls;
        askedParent = parent;
        askedTitle = title;
        askedName = suggestedName;
        askedFilter = nameFilter;
        return answer;
    }

    QString answer;
    int calls = 0;
    QPointer<QWidget> askedParent;
    QString askedTitle;
    QString askedName;
    QString askedFilter;
};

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

    mutable int formatted = 0;
};

} // namespace vantorel::test
