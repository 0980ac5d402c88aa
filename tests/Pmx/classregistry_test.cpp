/*
 * Checks a registry that finds classes by name: lookup without regard to case, creation of an
 * object from a name, the error for a name already taken, and the names that one call registers
 * for the drawing library. The fixture empties the registry before and after each test, so a test
 * finds just what it registered itself. The small classes form a chain below TPersistent, and a
 * second class with the same bare name provokes the clash.
 */
#include "Pmx/classregistry.h"
#include "Pmx/pmxregister.h"

#include "foundation/exceptions.h"

#include "support/testutil.h"

namespace {
class TRegBase : public TPersistent {
    JX_CLASS(TRegBase, TPersistent)
public:
    virtual ~TRegBase() = default;
};
class TRegItem : public TRegBase {
    JX_CLASS(TRegItem, TRegBase)
};
namespace other {
// JX_CLASS receives the bare name without the namespace, so this class and the one above compete
// for the same registry entry.
class TRegItem : public TPersistent {
    JX_CLASS(TRegItem, TPersistent)
};
} // namespace other

class ClassRegistry : public ::testing::Test {
protected:
    void SetUp() override { ResetClassRegistry(); }
    void TearDown() override { ResetClassRegistry(); }
};
} // namespace

TEST_F(ClassRegistry, LookupIgnoresCaseAndFindsAncestors) {
    RegisterClass(TRegItem::StaticClass());
    EXPECT_EQ(GetClass(QStringLiteral("treGITem")), &TRegItem::StaticClass());
    // TRegBase and TPersistent were not registered by the test: registering TRegItem entered its
    // ancestors too. The chain stops at TPersistent, so TObject stays unknown.
    EXPECT_EQ(GetClass(QStringLiteral("TRegBase")), &TRegBase::StaticClass());
    EXPECT_EQ(GetClass(QStringLiteral("TPersistent")), &TPersistent::StaticClass());
    EXPECT_EQ(GetClass(QStringLiteral("TObject")), nullptr);
    EXPECT_EQ(GetClass(QStringLiteral("TUnknown")), nullptr);
    auto obj = CreateRegisteredObject(QStringLiteral("tregitem"));
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->ClassName(), QStringLiteral("TRegItem"));
    RegisterClass(TRegItem::StaticClass()); // again: no effect
}

TEST_F(ClassRegistry, NameTakenByAnotherClass) {
    RegisterClass(TRegItem::StaticClass());
    // Registering the same class twice is harmless; a different class under the same name is an
    // error.
    EXPECT_THROW_MSG(RegisterClass(other::TRegItem::StaticClass()), EFilerError,
                     QStringLiteral("Klasse mit der Bezeichnung TRegItem existiert bereits"));
}

TEST_F(ClassRegistry, DrawingLibraryNamesAsStored) {
    RegisterPmxClasses();
    const char *const names[] = {"TPmxContainer",     "TPmxContainerList", "TPmxDIObjektGruppe",  "TPmxDIAction",
                                 "TPmxDIRectangle",   "TPmxDICircle",      "TPmxDILine",          "TPmxDIText",
                                 "TPmxDIStrings",     "TPmxDIBitmap",      "TPmxDIJpeg",          "TPmxDIPng",
                                 "TPmxDIPdf",         "TPmxDIMetafile",    "TPmxDIVSKTriangle",   "TPmxPictureList",
                                 "TPmxPictureListItem", "TPmxDIBarcode",   "TPmxDIQrCode",        "TPmxDrawItem",
                                 "TPmxCustomPicture", "TPersistent"};
    for (const char *name : names) {
        // The lookup uses lower case, while Name() must still give the spelling that was
        // registered.
        const TClass cls = GetClass(QString::fromLatin1(name).toLower());
        ASSERT_TRUE(cls) << name;
        EXPECT_EQ(cls->Name(), QString::fromLatin1(name));
    }
    EXPECT_TRUE(GetClass(QStringLiteral("TPmxDIText"))->CanCreate());
}
