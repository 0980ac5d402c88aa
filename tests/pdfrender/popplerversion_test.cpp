// The PDF worker's copy follows Poppler's reading and drawing by hand
// (pdfrender/POPPLER.md): it holds for the Poppler it was checked against,
// which the build configures, compiles against and runs with.

// the core library's version, which the Qt binding's header defines too
#include <poppler-config.h>
namespace {
constexpr char kCoreHeaders[] = POPPLER_VERSION;
}
#undef POPPLER_VERSION

#include <poppler-version.h>

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(PopplerVersion, IsTheOneTheCopyFollows) {
    const struct {
        const char *Where;
        QString Version;
    } found[] = {
        {"configured (pkg-config poppler)", QStringLiteral(VSK_POPPLER_CONFIGURED)},
        {"configured (pkg-config poppler-qt6)", QStringLiteral(VSK_POPPLER_QT6_CONFIGURED)},
        {"compiled against (poppler-config.h)", QString::fromLatin1(kCoreHeaders)},
        {"run (libpoppler-qt6)", Poppler::Version::string()},
    };
    for (const auto &f : found)
        EXPECT_EQ(f.Version.toStdString(), VSK_POPPLER_CHECKED)
            << "Poppler " << f.Version.toStdString() << ", " << f.Where << ", is not " VSK_POPPLER_CHECKED
            << ", the version the PDF worker's copy follows by hand: what it copies may differ from what the "
               "screen shows. Re-check every place pdfrender/POPPLER.md lists against this Poppler's sources, "
               "then name it there.";
}

} // namespace
