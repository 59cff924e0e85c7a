#pragma once

#include "ui/services/OpenFileDialog.h"
#include "ui/services/SaveFileDialog.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace vantorel::test {

// What a fake dialog was asked, and the path it answers with, set beforehand: empty for a
// cancel.
class FakeDialogRecord {
public:
    QString answer;
    int calls = 0;
    QPointer<QWidget> askedParent;
    QString askedTitle;
    QString askedFilter;

protected:
    QString record(QWidget* parent, const QString& title, const QString& nameFilter)
    {
        ++calls;
        askedParent = parent;
        askedTitle = title;
        askedFilter = nameFilter;
        return answer;
    }
};

// Answers the save dialog at once and remembers what it was asked.
class FakeSaveFileDialog final : public SaveFileDialog, public FakeDialogRecord {
public:
    QString chooseSavePath(QWidget* parent, const QString& title, const QString& suggestedName,
                           const QString& nameFilter) override
    {
        askedName = suggestedName;
        return record(parent, title, nameFilter);
    }

    QString askedName;
};

// The same for the open dialog.
class FakeOpenFileDialog final : public OpenFileDialog, public FakeDialogRecord {
public:
    QString chooseOpenPath(QWidget* parent, const QString& title,
                           const QString& nameFilter) override
    {
        return record(parent, title, nameFilter);
    }
};

} // namespace vantorel::test
