// Qt's German texts: the standard dialogs speak German once they are installed.

#include "foundation/widgets/qttranslations.h"

#include "foundation/programstate.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>

#include <gtest/gtest.h>

TEST(QtTranslations, StandardDialogsSpeakGerman) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "Qt's German translations are not installed in " << folder.toStdString()
                     << " (Debian package qt6-translations-l10n)";
    ASSERT_TRUE(InstallQtTranslations());
    ASSERT_TRUE(InstallQtTranslations()); // a second call replaces the first

    QColorDialog colors;
    EXPECT_EQ(colors.windowTitle(), QStringLiteral("Farbauswahl"));
    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    bool lookIn = false;
    for (const QLabel *label : files.findChildren<QLabel *>())
        lookIn |= label->text() == QStringLiteral("Suchen in:");
    EXPECT_TRUE(lookIn);

    // Taken back with the program's state: English again.
    ResetProgramState();
    EXPECT_EQ(QCoreApplication::translate("QColorDialog", "Select Color"), QStringLiteral("Select Color"));
}
