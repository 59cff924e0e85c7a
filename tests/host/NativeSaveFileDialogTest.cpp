#include "host/NativeSaveFileDialog.h"

#include "host/FileDialogTestSupport.h"
#include "host/NameOnlyIconProvider.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace vantorel {
namespace {

using test::whenDialogOpens;

class NativeSaveFileDialogTest : public test::FileDialogHomeTest {
protected:
    QString choose(NativeSaveFileDialog& dialog)
    {
        return dialog.chooseSavePath(nullptr, QStringLiteral("Export CSV"),
                                     QStringLiteral("vantorel-simulation-2025-03-14.csv"),
                                     QStringLiteral("CSV (*.csv)"));
    }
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
        // Typed without the extension, as a user would; the dialog adds it. selectFile()
        // leaves the name field alone once it has the focus, which a busy machine may give
        // it before this runs.
        auto* name = open.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(name, nullptr);
        if (name)
            name->setText(QDir(elsewhere).filePath(QStringLiteral("mine")));
        const QString typed = QDir(elsewhere).filePath(QStringLiteral("mine.csv"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return open.selectedFiles() == QStringList{typed}; }));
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

#ifdef Q_OS_LINUX
// The names of the files in a folder that anyone opened since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool valid() const { return m_fd >= 0; }

    QStringList opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0)
                return names;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    names.append(QFile::decodeName(event->name));
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
};
#endif

// Browsing a folder asks each file's kind and icon; a file whose name tells nothing made
// Qt's own provider read its first bytes on the user-interface thread, and a file whose
// reading never ends (/proc/kmsg) froze the window for good.
TEST_F(NativeSaveFileDialogTest, BrowsingReadsNoFileContent)
{
#ifdef Q_OS_LINUX
    const QString elsewhere = QDir(home.path()).filePath(QStringLiteral("elsewhere"));
    QFile notes(QDir(elsewhere).filePath(QStringLiteral("notes")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("# plain words, no extension\n");
    notes.close();
    OpenWatch watch(elsewhere);
    ASSERT_TRUE(watch.valid());

    NativeSaveFileDialog dialog;
    bool custom = false;
    bool listed = false;
    QString kind;
    whenDialogOpens([&](QFileDialog& open) {
        custom = dynamic_cast<NameOnlyIconProvider*>(open.iconProvider()) != nullptr &&
                 open.testOption(QFileDialog::DontUseCustomDirectoryIcons);
        // The user types the folder into the name field; the completer lists its entries.
        auto* name = open.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* model = open.findChild<QFileSystemModel*>();
        if (name && model) {
            name->selectAll();
            QTest::keyClicks(name, elsewhere + u'/');
            // The file's kind arrives once its details are gathered: then it was looked at.
            listed = QTest::qWaitFor([&] {
                const QModelIndex index = model->index(notes.fileName());
                kind = index.isValid() ? model->type(index) : QString();
                return !kind.isEmpty();
            });
        }
        open.reject();
    });
    choose(dialog);
    EXPECT_TRUE(custom);
    ASSERT_TRUE(listed);
    EXPECT_FALSE(kind.isEmpty());
    EXPECT_THAT(watch.opened(), ::testing::Not(::testing::Contains(QStringLiteral("notes"))));
#else
    GTEST_SKIP() << "no inotify on this platform";
#endif
}

} // namespace
} // namespace vantorel
