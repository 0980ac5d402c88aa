#pragma once
// Fixture and test items for the designer containers, pages and page variables.

#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"

#include "Pmx/classregistry.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/filer.h"
#include "Pmx/pmxregister.h"
#include "Pmx/textitem.h"
#include "foundation/notifier.h"
#include "support/testutil.h"

#include "designer_testutil.h"

#include <QBuffer>
#include <QByteArray>

#include <array>
#include <stdexcept>

#include <gtest/gtest.h>

// Texts from UTF-8 literals.
inline QStringList Strs(std::initializer_list<const char *> texts) {
    QStringList list;
    for (const char *text : texts) list << QString::fromUtf8(text);
    return list;
}

// A price-list item: records what the containers ask of it and holds codes.
class TDesiTestVskItem : public TPmxDIText, public TVsk6DesiVskItem, public TVsk6DesiVskCodes {
    JX_CLASS(TDesiTestVskItem, TPmxDIText)
public:
    int Refreshes = 0;
    TVsk6DesignerBaseObject *Root = nullptr;
    bool PreisdatenAusblenden = false;
    int XX = -1;
    bool ThrowOnRefresh = false;
    bool ThrowOnSeitenVariablen = false;
    QString Glas;
    std::array<QString, 5> Zuschlag;

    void VSKElementAktualisieren(TCustomVsk6DesiPmxContainer &aContainer) override {
        if (ThrowOnRefresh) throw std::runtime_error("Preis kaputt");
        ++Refreshes;
        Root = aContainer.RootObject();
        PreisdatenAusblenden = aContainer.VSKPreisdatenAusblenden();
    }
    void SetShownAsXX(const TVsk6ShownAsXX &aShown) override { XX = aShown.Prices ? 1 : 0; }
    void SeitenVariablenAktualisieren(TVsk6DesignerSeitenVariablenObject &aSeitenVariablen) override {
        if (ThrowOnSeitenVariablen) throw std::runtime_error("Seitenvariable kaputt");
        SetText(aSeitenVariablen.GetFreiText(1, 1));
    }
    QString Glascode() const override { return Glas; }
    void SetGlascode(const QString &aValue) override { Glas = aValue; }
    QString GetZuschlagCode(int aNr) const override { return Zuschlag[static_cast<size_t>(aNr - 1)]; }
    void SetZuschlagCode(int aNr, const QString &aValue) override { Zuschlag[static_cast<size_t>(aNr - 1)] = aValue; }
};

// A text kind derived from the text item (not converted to a price-list item).
class TDesiTestDerivedText : public TPmxDIText {
    JX_CLASS(TDesiTestDerivedText, TPmxDIText)
};

// The drawing library's and the document's classes registered; messages recorded.
class DesiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetClassRegistry();
        RegisterPmxClasses();
        RegisterVsk6DesignerClasses();
        RegisterClasses<TDesiTestVskItem>();
    }
    void TearDown() override { ResetClassRegistry(); }

    template <class T>
    static T *Add(TPmxContainer &c, const QString &name) {
        auto item = std::make_unique<T>();
        T *p = item.get();
        c.AddDrawItemX(std::move(item), name);
        return p;
    }

    // An object-group item on the container showing the group.
    static TPmxDIObjektGruppe *AddGruppenItem(TPmxContainer &c, const TPmxContainer &gruppe) {
        auto *item = Add<TPmxDIObjektGruppe>(c, QStringLiteral("OG"));
        item->SetObjektgruppeId(gruppe.ContainerId());
        return item;
    }

    // A list record written by the list and read into the other list (class name skipped).
    static void CopyList(TPmxContainerList &from, TPmxContainerList &to, bool replace = true) {
        Read(Bytes([&](TWriter &w) { from.WriteContainerListData(w, nullptr); }), [&](TReader &r) {
            r.ReadString();
            to.ReadContainerListData(r, replace);
        });
    }

    TjxRecordingNotifier notifier;
    TjxNotifierScope notifierScope{notifier};
};
