// What the page window and the template and group editors share: the board
// shows the container, the caption follows its name, the window is found by
// its container, and closing it, by the user or for the container, lets go of
// the container.
#include "app/pages/containerwindow.h"
#include "app/pages/pagewindow.h"
#include "app/pages/templatewindows.h"

#include "pagesfixture.h"

#include "board/widgets/designboard.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

namespace {

class ContainerWindow : public PagesFixture {};

TEST_F(ContainerWindow, EachWindowShowsItsContainerAndLetsGoWhenItCloses) {
    TVsk6DesiSeite *page = AddPage(QStringLiteral("Seite"));
    TVsk6DesiSeitenVorlage *pageTemplate =
        root->SeitenVorlagenListe()->SeitenVorlageEinfuegen(QStringLiteral("Vorlage"));
    TVsk6DesiObjektGruppe *group = root->PmxObjektGruppeListe()->ObjektGruppeEinfuegen(QStringLiteral("Gruppe"));
    const struct {
        const char *kind;
        TCustomVsk6DesiPmxContainer *container;
        std::function<TVsk6ContainerWindow *()> open;
        std::function<void()> close; // for the container, as a deleted entry closes its window
    } cases[] = {
        {"page", page, [&] { return TFormDesiSeite::Execute(context, page); },
         [&] { TFormDesiSeite::CloseFormFromVsk6DesiSeite(context, page); }},
        {"template", pageTemplate, [&] { return TFormSeitenvorlage::Execute(context, pageTemplate); },
         [&] { TFormSeitenvorlage::CloseFormFromVsk6Seitenvorlage(context, pageTemplate); }},
        {"group", group, [&] { return TFormDesiObjektGruppe::Execute(context, group); },
         [&] { TFormDesiObjektGruppe::CloseFormFromVsk6Objektgruppe(context, group); }},
    };
    for (const auto &c : cases)
        for (const bool byUser : {true, false}) {
            SCOPED_TRACE(c.kind);
            SCOPED_TRACE(byUser ? "closed by the user" : "closed for the container");
            const QPointer<TVsk6ContainerWindow> form = c.open();
            ASSERT_TRUE(form);
            TPmxDesignBoardModel &board = form->DesignBoard()->Model();
            EXPECT_EQ(form->DesignBoard(), form->PMXDesignBoard1);
            EXPECT_EQ(form->Container(), c.container);
            EXPECT_EQ(board.PmxContainer(), c.container);
            EXPECT_TRUE(board.ShowRuler());
            EXPECT_TRUE(board.ShowHelplines());
            EXPECT_EQ(board.Scale(), 1.0);
            EXPECT_EQ(TVsk6ContainerWindow::WindowOf(context, c.container), form);
            EXPECT_EQ(form->windowTitle(), c.container->ContainerName());

            const QString name = c.container->ContainerName();
            c.container->SetContainerName(name + QStringLiteral(" neu"));
            context.Changes().Raise(TVsk6Change::Pages);
            EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" neu"));
            c.container->SetContainerName(name);

            if (byUser)
                form->SubWindow()->close();
            else
                c.close();
            // Let go at once, before the window is freed.
            ASSERT_TRUE(form);
            EXPECT_EQ(form->Container(), nullptr);
            EXPECT_NE(board.PmxContainer(), c.container);
            EXPECT_EQ(TVsk6ContainerWindow::WindowOf(context, c.container), nullptr);
            ProcessDeletes();
            EXPECT_FALSE(form);
            EXPECT_TRUE(main->Area.subWindowList().isEmpty());
        }
}

} // namespace
