#include "host/NativeSaveFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

#include <functional>

namespace vantorel {
namespace {

// Waits for the dialog to come up, looks at it and answers it.
void whenDialogOpens(std::function<void(QFileDialog&)> answer)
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

class NativeSaveFileDialogTest : public ::testing::Test {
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

    QString choose(NativeSaveFileDialog& dialog)
    {
        return dialog.chooseSavePath(nullptr, QStringLiteral("Export CSV"),
                                     QStringLiteral("vantorel-simulation-2025-03-14.csv"),
                                     QStringLiteral("CSV (*.csv)"));
    }

    QTemporaryDir home;
    QByteArray previousHome;
};

TEST_F(NativeSaveFileDialogTest, ProposesTheDownloadFolderThenTheFolderLastUsed)
{
    NativeSaveFileDialog dialog;
    const QString downloads = QDir(home.path()).filePath(QStringLiteral("Downloads"));
    const QString elsewhere = QDir(home.path()).filePath(QStringLiteral("elsewhere"));

    QString shownFolder;
    QString proposed;
    QString title;
    whenDialogOpens([&](QFileDialog& open) {
        shownFolder = open.directory().absolutePath();
        proposed = open.selectedFiles().value(0);
        title = open.windowTitle();
        // Typed without the extension; the dialog adds it.
        open.selectFile(QDir(elsewhere).filePath(QStringLiteral("mine")));
        static_cast<QDialog&>(open).accept();
    });
    const QString chosen = choose(dialog);
    EXPECT_EQ(shownFolder, downloads);
    EXPECT_EQ(proposed,
              QDir(downloads).filePath(QStringLiteral("vantorel-simulation-2025-03-14.csv")));
    EXPECT_EQ(title, QStringLiteral("Export CSV"));
    EXPECT_EQ(chosen, QDir(elsewhere).filePath(QStringLiteral("mine.csv")));
    EXPECT_EQ(dialog.folder(), elsewhere);

    whenDialogOpens([&](QFileDialog& open) {
        shownFolder = open.directory().absolutePath();
        open.reject();
    });
    EXPECT_TRUE(choose(dialog).isEmpty());
    EXPECT_EQ(shownFolder, elsewhere);
    // A cancel leaves the remembered folder as it was.
    EXPECT_EQ(dialog.folder(), elsewhere);
}

} // namespace
} // namespace vantorel
