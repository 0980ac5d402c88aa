// Template GUIDs, unique within one catalogue and released with their
// template, and the free copy names.
#include "testobjects.h"

#include "catalogue/model/templateguids.h"

#include "foundation/exceptions.h"

#include <QSet>

namespace {

// A template as the combination trees keep them: its GUID in its catalogue's registry.
class TTestTemplate : public TCustomVskxObject {
    JX_CLASS(TTestTemplate, TCustomVskxObject)
    VSKX_XML_TAGNAME("TPL")
public:
    // The registry is taken from the root when the template is made. Without a root the pointer is
    // null, and the GUID is then checked against nothing but the template's own.
    explicit TTestTemplate(const TVskxCreate &aCreate)
        : TCustomVskxObject(aCreate),
          fGuid(aCreate.Root() ? &aCreate.Root()->TemplateGuids() : nullptr) {}
    const QString &TemplateGuid() const { return fGuid.Guid(); }
    void SetTemplateGuid(const QString &aGuid, bool aIgnoreIfExists) {
        fGuid.SetGuid(aGuid, aIgnoreIfExists, QStringLiteral("Tvsk7DataCombinationNodeGroupTemplate.SetTemplateGuid"));
    }

private:
    TVskxTemplateGuid fGuid;
};

// The heading is the name that SetTemplateGuid passes along, so the two texts must be changed
// together.
const QString kGuidInUse = QStringLiteral("\r\n\r\nTvsk7DataCombinationNodeGroupTemplate.SetTemplateGuid\r\n\r\n"
                                          "Guid schon vorhanden\r\n\r\n");

TEST(TemplateGuids, UniqueWithinOneCatalogue) {
    Tvsk6Dataobject root;
    auto first = NewObject<TTestTemplate>(&root);
    auto second = NewObject<TTestTemplate>(&root);
    first->SetTemplateGuid(QStringLiteral("G1"), false);
    EXPECT_TRUE(root.TemplateGuids().TemplateGuidExists(QStringLiteral("G1")));
    // GUIDs are compared with regard to case: G1 is taken while g1 is free.
    EXPECT_FALSE(root.TemplateGuids().TemplateGuidExists(QStringLiteral("g1")));
    // Its own GUID again: refused unless told to ignore it.
    EXPECT_THROW_MSG(first->SetTemplateGuid(QStringLiteral("G1"), false), EjxException, kGuidInUse);
    first->SetTemplateGuid(QStringLiteral("G1"), true);
    EXPECT_THROW_MSG(second->SetTemplateGuid(QStringLiteral("G1"), false), EjxException, kGuidInUse);
    // Told to ignore the clash, the call does not raise, but it does not take the GUID either; the
    // second template stays without one.
    second->SetTemplateGuid(QStringLiteral("G1"), true);
    EXPECT_EQ(second->TemplateGuid(), QString());
    // After the first takes another GUID, the second may take the freed one.
    first->SetTemplateGuid(QStringLiteral("G2"), false);
    second->SetTemplateGuid(QStringLiteral("G1"), false);
    EXPECT_EQ(second->TemplateGuid(), QStringLiteral("G1"));
    EXPECT_EQ(root.TemplateGuids().Count(), 2);
    // A freed template releases its GUID.
    first.reset();
    EXPECT_FALSE(root.TemplateGuids().TemplateGuidExists(QStringLiteral("G2")));
    EXPECT_EQ(root.TemplateGuids().Count(), 1);
}

// The registry belongs to the root, so a document and an alternative beside it can both hold SAME,
// as they must when one is a copy of the other.
TEST(TemplateGuids, CataloguesDoNotRefuseEachOthersGuids) {
    Tvsk6Dataobject document;
    Tvsk6Dataobject alternative;
    auto a = NewObject<TTestTemplate>(&document);
    auto b = NewObject<TTestTemplate>(&alternative);
    a->SetTemplateGuid(QStringLiteral("SAME"), false);
    b->SetTemplateGuid(QStringLiteral("SAME"), false);
    EXPECT_EQ(b->TemplateGuid(), QStringLiteral("SAME"));
    // A template without catalogue keeps its GUID for itself.
    auto loose = TCustomVskxObject::Create<TTestTemplate>(nullptr, nullptr, false);
    loose->SetTemplateGuid(QStringLiteral("SAME"), false);
    // Even without a registry, setting its own GUID again is refused, just as it is inside a
    // catalogue.
    EXPECT_THROW(loose->SetTemplateGuid(QStringLiteral("SAME"), false), EjxException);
}

TEST(TemplateGuids, RegistryRefusesDuplicates) {
    TVskxTemplateGuids guids;
    guids.RegisterTemplateGuid(QStringLiteral("X"));
    EXPECT_THROW(guids.RegisterTemplateGuid(QStringLiteral("X")), EjxException);
    // X and x count as two entries. After X is removed, and an unknown GUID is removed without
    // effect, x is the one left.
    guids.RegisterTemplateGuid(QStringLiteral("x"));
    guids.UnregisterTemplateGuid(QStringLiteral("X"));
    guids.UnregisterTemplateGuid(QStringLiteral("never"));
    EXPECT_EQ(guids.Count(), 1);
}

// A free name comes back as it is. For A the numbers are tried upwards from 1: 1 is taken, 2 is
// free and wins, although 3 is taken as well.
TEST(CopyNames, FirstFreeCopyDescription) {
    const QSet<QString> taken{QStringLiteral("A"), QStringLiteral("A (Kopie 1)"), QStringLiteral("A (Kopie 3)")};
    const auto exists = [&](const QString &s) { return taken.contains(s); };
    EXPECT_EQ(CopyDescription(QStringLiteral("A"), exists), QStringLiteral("A (Kopie 2)"));
    EXPECT_EQ(CopyDescription(QStringLiteral("B"), exists), QStringLiteral("B"));
    // An existing copy suffix is treated as part of the name, so a second suffix is added instead
    // of counting the first one up.
    EXPECT_EQ(CopyDescription(QStringLiteral("A (Kopie 1)"), exists), QStringLiteral("A (Kopie 1) (Kopie 1)"));
}

} // namespace
