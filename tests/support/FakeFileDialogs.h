#pragma once

#include "ui/services/OpenFileDialog.h"
#include "ui/services/SaveFileDialog.h"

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

// The same for the open dialog.
class FakeOpenFileDialog final : public OpenFileDialog {
public:
    QString chooseOpenPath(QWidget* parent, const QString& title,
                           const QString& nameFilter) override
    {
        ++calls;
        askedParent = parent;
        askedTitle = title;
        askedFilter = nameFilter;
        return answer;
    }

    QString answer;
    int calls = 0;
    QPointer<QWidget> askedParent;
    QString askedTitle;
    QString askedFilter;
};

} // namespace vantorel::test
