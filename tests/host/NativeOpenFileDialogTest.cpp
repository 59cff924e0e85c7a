#include "host/NativeOpenFileDialog.h"

#include "host/FileDialogTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

namespace vantorel {
namespace {

using test::whenDialogOpens;

class NativeOpenFileDialogTest : public test::FileDialogHomeTest {
protected:
    void SetUp() override
    {
        FileDialogHomeTest::SetUp();
        if (HasFatalFailure())
            return;
        QFile file(QDir(home.path()).filePath(QStringLiteral("elsewhere/plans.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QString choose(NativeOpenFileDialog& dialog)
    {
        return dialog.chooseOpenPath(nullptr, QStringLiteral("Import plans"),
                                     QStringLiteral("JSON (*.json)"));
    }
};

TEST_F(NativeOpenFileDialogTest, StartsInTheDownloadFolderThenTheFolderLastOpenedFrom)
{
    NativeOpenFileDialog dialog;
    const QString downloads = QDir(home.path()).filePath(QStringLiteral("Downloads"));
    const QString elsewhere = QDir(home.path()).filePath(QStringLiteral("elsewhere"));
    const QString file = QDir(elsewhere).filePath(QStringLiteral("plans.json"));

    QString shownFolder;
    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QFileDialog::AcceptMode accept = QFileDialog::AcceptSave;
    bool folderIcons = true;
    whenDialogOpens([&](QFileDialog& open) {
        shownFolder = open.directory().absolutePath();
        title = open.windowTitle();
        mode = open.fileMode();
        accept = open.acceptMode();
        folderIcons = !open.testOption(QFileDialog::DontUseCustomDirectoryIcons);
        // Typed as a user would: selectFile() leaves the name field alone once it has the
        // focus, which a busy machine may give it before this runs.
        auto* name = open.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(name, nullptr);
        if (name)
            name->setText(file);
        // done() rather than accept(): accept() on a file its model has not loaded yet asks
        // in a message box of its own, which no one would answer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return open.selectedFiles() == QStringList{file}; }));
        static_cast<QDialog&>(open).done(QDialog::Accepted);
    });
    EXPECT_EQ(choose(dialog), file);
    EXPECT_EQ(shownFolder, downloads);
    EXPECT_EQ(title, QStringLiteral("Import plans"));
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(accept, QFileDialog::AcceptOpen);
    EXPECT_FALSE(folderIcons);
    EXPECT_EQ(dialog.folder(), elsewhere);

    whenDialogOpens([&](QFileDialog& open) {
        shownFolder = open.directory().absolutePath();
        open.reject();
    });
    EXPECT_TRUE(choose(dialog).isEmpty());
    EXPECT_EQ(shownFolder, elsewhere);
    EXPECT_EQ(dialog.folder(), elsewhere);
}

} // namespace
} // namespace vantorel
