/*
 * Builds an application context on two configuration paths in a temporary directory, with the
 * fixture's chooser and notifier as its services, and links a test main window to it. Tests then
 * add pages and pictures through the two helpers.
 */
#include "evskfixture.h"

#include "app/evsk/evskconfig.h"
#include "designer/baseobject.h"
#include "designer/pages.h"
#include "Pmx/pmxregister.h"

#include <QImage>

EvskTest::EvskTest() {
    RegisterPmxClasses();
    RegisterVsk6DesignerClasses();
    TVsk6AppContext::TServices services;
    services.FileChooser = &chooser;
    services.Notifier = &notifier;
    context = std::make_unique<TVsk6AppContext>(services, Path(QStringLiteral("cfg/d.ini")),
                                                Path(QStringLiteral("cfg/e.ini")), QStringList());
    link = std::make_unique<TestMainWindow>(*context);
    context->SetMainWindow(link.get());
}

EvskTest::~EvskTest() {
    // The configuration form goes first, while context and main window still exist. The context
    // then drops its pointer to the window, and the window, built on the context, is destroyed
    // before it.
    delete TFormEvskConfig::Instance(*context);
    context->SetMainWindow(nullptr);
    link.reset();
    context.reset();
}

TVsk6DesiSeite *EvskTest::Seite(const QString &aName, int aRechtsLinks) {
    TVsk6DesiSeite *seite = context->Root().Seitenliste()->SeiteEinfuegen(aName);
    seite->SetContainerName(aName);
    seite->SetRechtsLinks(TVsk6DesignerRechtsLinks(aRechtsLinks));
    return seite;
}

QString EvskTest::WritePicture(const QString &aName, int aWidth, int aHeight) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = Path(aName);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}
