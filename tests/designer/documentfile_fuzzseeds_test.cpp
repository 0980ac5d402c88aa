// The seeds of fuzz_document_file (the whole small document) and of
// fuzz_document_members (each member behind the byte that selects it). The
// document must load back whole. With VSK_WRITE_DOCUMENT_SEEDS set to the
// corpus folder (tests/fuzz/corpus), the seeds are written there.
#include "fuzz/document_seed.h"

#include "desitestutil.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

TEST_F(DesiTest, DocumentFuzzSeedsLoadBack) {
    QTemporaryDir dir;
    // the whole file with catalogue, the members without
    const QString file = dir.filePath(QStringLiteral("seed.jxg"));
    const QString ohneKatalog = dir.filePath(QStringLiteral("members.jxg"));
    for (const auto &[name, adresse] : {std::pair{file, true}, std::pair{ohneKatalog, false}}) {
        TVsk6DesignerBaseObject doc;
        document_seed::Fill(doc, adresse);
        doc.SaveToFile(name, true);
        TVsk6DesignerBaseObject back;
        back.LoadFromFile(name);
        EXPECT_EQ(back.Seitenliste()->Count(), 1);
        EXPECT_EQ(back.PictureListe()->Count(), 1);
        EXPECT_EQ(back.OwnVsk6Dataobject()->Adressliste().Count(), adresse ? 1 : 0);
    }
    EXPECT_TRUE(notifier.Messages().isEmpty());
    const auto members = document_seed::Members(ohneKatalog);
    ASSERT_GT(members.size(), 50u);

    // a document of pictures of every format
    const QString bilder = dir.filePath(QStringLiteral("pictures.jxg"));
    {
        TVsk6DesignerBaseObject doc;
        QFile wmf(TestDataPath(QStringLiteral("pictures/drawing.wmf")));
        ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
        document_seed::FillPictures(doc, wmf.readAll());
        doc.SaveToFile(bilder, true);
        TVsk6DesignerBaseObject back;
        back.LoadFromFile(bilder);
        ASSERT_EQ(back.PictureListe()->Count(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(back.PictureListe()->ItemByIndex(i)->PictureDamaged())
                << back.PictureListe()->ItemByIndex(i)->PictureName().toStdString();
    }
    EXPECT_TRUE(notifier.Messages().isEmpty());

    const char *corpus = std::getenv("VSK_WRITE_DOCUMENT_SEEDS");
    if (!corpus) return;
    const QDir root(QString::fromLocal8Bit(corpus));
    ASSERT_TRUE(root.mkpath(QStringLiteral("fuzz_document_file")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("fuzz_document_members")));
    ASSERT_TRUE(QFile::copy(file, root.filePath(QStringLiteral("fuzz_document_file/document.jxg"))));
    ASSERT_TRUE(QFile::copy(bilder, root.filePath(QStringLiteral("fuzz_document_file/pictures.jxg"))));
    for (size_t i = 0; i < members.size(); ++i) {
        QFile seed(root.filePath(QStringLiteral("fuzz_document_members/%1-%2").arg(i, 2, 10, QLatin1Char('0')).arg(members[i].first)));
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(QByteArray(1, char(i)) + members[i].second);
    }
}
