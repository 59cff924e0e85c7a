#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vantorel::test {

// Waits for the dialog to come up, looks at it and answers it.
inline void whenDialogOpens(std::function<void(QFileDialog&)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(10);
}

// A temporary home with a download folder and a folder elsewhere, so that the dialogs find
// the one and the user can choose from the other.
class FileDialogHomeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        previousHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Downloads")));
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("elsewhere")));
    }
    void TearDown() override { qputenv("HOME", previousHome); }

    QTemporaryDir home;
    QByteArray previousHome;
};

} // namespace vantorel::test
