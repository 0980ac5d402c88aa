// String sets, id lists, value sets, designation presets and XFDF names.
#include "testobjects.h"

#include "foundation/exceptions.h"

namespace {

// The clock is declared before root and owner, so it outlives both; the saved XML expected below
// has the same ED value, 202401151230, in each place. The owner is built on root and, being
// declared last, is destroyed before it.
class KeyedLists : public ::testing::Test {
protected:
    // Builds an empty collection below the fixture's owner and names its element. Saving raises
    // while a name is unset, so a test that saves must come through here or set the names itself.
    template <class T> std::unique_ptr<T> Collection(const char *aTag, const char *aMember = nullptr) {
        auto c = TCustomVskxObject::Create<T>(&root, owner.get(), false);
        c->SetXmlTagname(QString::fromLatin1(aTag));
        // The id list takes no member name, and its entries are written as ID. Being constexpr,
        // the test drops the SetXmlSubTagName call when T is Tvsk6DataIdList, so the template
        // needs no such method there.
        if constexpr (!std::is_same_v<T, Tvsk6DataIdList>)
            if (aMember) c->SetXmlSubTagName(QString::fromLatin1(aMember));
        return c;
    }

    TestClock clock;
    Tvsk6Dataobject root;
    std::unique_ptr<TTestOwner> owner = NewObject<TTestOwner>(&root);
};

TEST_F(KeyedLists, StringSetKeepsCaseAndOrder) {
    auto set = Collection<Tvsk6DataStringDictionary>("NLG", "E");
    // Five strings give a count of 4: the second "abc" is a duplicate, "ABC" differs by case, and
    // the null string counts as a member of its own.
    set->AddStrings({QStringLiteral("abc"), QStringLiteral("ABC"), QStringLiteral("abc"), QString(), QStringLiteral("ä")});
    EXPECT_EQ(set->Count(), 4);
    EXPECT_TRUE(set->Exists(QStringLiteral("ABC")));
    set->Delete(QStringLiteral("ABC"));
    set->Delete(QStringLiteral("missing"));
    EXPECT_FALSE(set->Exists(QStringLiteral("ABC")));
    // Adding a deleted string again puts it at the end instead of its old place, and deleting an
    // absent one changes nothing.
    set->Add(QStringLiteral("ABC"));
    EXPECT_EQ(set->ToStringArray(),
              (QStringList{QStringLiteral("abc"), QString(), QStringLiteral("ä"), QStringLiteral("ABC")}));
    // The empty string stays in memory but is not written, so a save and load turns four strings
    // into three. The umlaut leaves as a numeric character reference.
    const QByteArray xml = set->SaveToXmlBytes();
    EXPECT_EQ(Latin1(xml),
              QStringLiteral("<NLG><ED>202401151230</ED><OID>0</OID><E>abc</E><E>&#228;</E><E>ABC</E></NLG>"));
    auto copy = Collection<Tvsk6DataStringDictionary>("NLG", "E");
    // Element names are matched without regard to case, the values with it: the second "x" is
    // dropped while "X" stays. The empty E and the foreign F add nothing.
    copy->LoadFromXMLStream("<nlg><e>x</e><E>x</E><E>X</E><E></E><F>y</F></nlg>");
    EXPECT_EQ(copy->ToStringArray(), (QStringList{QStringLiteral("x"), QStringLiteral("X")}));
    // A second load replaces the content, so "x" and "X" from the first must be gone.
    copy->LoadFromXMLStream(xml);
    EXPECT_EQ(copy->ToStringArray(), (QStringList{QStringLiteral("abc"), QStringLiteral("ä"), QStringLiteral("ABC")}));
    copy->SetStrings({QStringLiteral("n")});
    EXPECT_EQ(copy->Count(), 1);
    copy->ClearData(false);
    EXPECT_EQ(copy->Count(), 0);
}

TEST_F(KeyedLists, UnsetElementNamesRaiseWithTheParentsClass) {
    auto set = TCustomVskxObject::Create<Tvsk6DataStringDictionary>(&root, owner.get(), false);
    // Both names are unset here; the missing tag name is reported before the missing member name.
    EXPECT_THROW_MSG(set->SaveToXmlBytes(), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6DataStringDictionary.xmlTagName\r\n\r\n"
                                    "fXmlTagname nicht gesetzt. Parent:TTestOwner\r\n\r\n"));
    set->SetXmlTagname(QStringLiteral("S"));
    EXPECT_THROW_MSG(set->SaveToXmlBytes(), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6DataStringDictionary.GetXmlSubTagName\r\n\r\n"
                                    "FXmlSubTagName nicht gesetzt. Parent:TTestOwner\r\n\r\n"));
    // With no owner given, the text after "Parent:" stays empty instead of the message failing.
    auto values = TCustomVskxObject::Create<Tvsk6DataFloatValueDictionary>(&root, nullptr, false);
    values->SetXmlTagname(QStringLiteral("V"));
    EXPECT_THROW_MSG(values->SaveToXmlBytes(), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6DataFloatValueDictionary.GetXmlSubTagName\r\n\r\n"
                                    "FXmlSubTagName nicht gesetzt. Parent:\r\n\r\n"));
    // For the id list, reading the tag name is already enough to raise.
    auto ids = TCustomVskxObject::Create<Tvsk6DataIdList>(&root, owner.get(), false);
    EXPECT_THROW_MSG(ids->XmlTagname(), EjxException,
                     QStringLiteral("\r\n\r\nTvsk6DataIdList.xmlTagName\r\n\r\n"
                                    "fXmlTagname nicht gesetzt. Parent:TTestOwner\r\n\r\n"));
}

TEST_F(KeyedLists, IdListKeepsDuplicatesAndLeavesOutZero) {
    auto ids = Collection<Tvsk6DataIdList>("LGIDS");
    // Unlike the string set, this list keeps duplicates. The zero is counted in memory but left
    // out on saving, so {3, 0, 3} comes back as {3, 3}.
    ids->SetAsArray({3, 0, 3});
    EXPECT_EQ(ids->Count(), 3);
    const QByteArray xml = ids->SaveToXmlBytes();
    EXPECT_EQ(Latin1(xml), QStringLiteral("<LGIDS><ED>202401151230</ED><OID>0</OID><ID>3</ID><ID>3</ID></LGIDS>"));
    auto copy = Collection<Tvsk6DataIdList>("LGIDS");
    copy->LoadFromXMLStream(xml);
    EXPECT_EQ(copy->AsArray(), (QList<int>{3, 3}));
    // On loading, an ID that is no number or does not fit an int becomes 0 and keeps its place in
    // the list; a negative one is taken as it stands.
    copy->LoadFromXMLStream("<LGIDS><id>-4</id><ID>x</ID><ID>99999999999</ID></LGIDS>");
    EXPECT_EQ(copy->IdList(), (QList<int>{-4, 0, 0}));
}

TEST_F(KeyedLists, ValueSetIsAscendingAndReadsBothSeparators) {
    auto values = Collection<Tvsk6DataFloatValueDictionary>("VALS", "V");
    // Five values shrink to three: 2.5 occurs twice and NaN is not taken in. The rest come out
    // ascending, whatever the order given.
    values->SetValues({2.5, 0, -1, 2.5, std::nan("")});
    EXPECT_EQ(values->Count(), 3);
    EXPECT_EQ(values->ToDoubleArray(), (QList<double>{-1, 0, 2.5}));
    // The string form uses a decimal comma, the XML a point. Code that reads one must not expect
    // the other.
    EXPECT_EQ(values->ToStringArray(), (QStringList{QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("2,5")}));
    const QByteArray xml = values->SaveToXmlBytes();
    EXPECT_EQ(Latin1(xml),
              QStringLiteral("<VALS><ED>202401151230</ED><OID>0</OID><V>-1</V><V>0</V><V>2.5</V></VALS>"));
    auto copy = Collection<Tvsk6DataFloatValueDictionary>("VALS", "V");
    // "2,5" and "2.5" are read as the same number and collapse into one entry; "abc" and "-0"
    // leave a single 0 between them.
    copy->LoadFromXMLStream("<VALS><V>2,5</V><V>2.5</V><V>abc</V><V>-0</V></VALS>");
    EXPECT_EQ(copy->ToDoubleArray(), (QList<double>{0, 2.5}));
    EXPECT_TRUE(copy->Exists(2.5));
    copy->Delete(2.5);
    EXPECT_FALSE(copy->Exists(2.5));
}

TEST_F(KeyedLists, DesignationPresets) {
    Tvsk6DataBezeichnungsvorgaben &presets = root.Bezeichnungsvorgaben();
    // Designations are numbered 1 to 10. Outside that range reading gives an empty string and
    // setting is ignored, as with language 11 below.
    EXPECT_EQ(presets.GetBezeichnungsname(1), QStringLiteral("Bezeichnung 1"));
    EXPECT_EQ(presets.GetBezeichnungsname(10), QStringLiteral("Bezeichnung 10"));
    EXPECT_EQ(presets.GetBezeichnungsname(11), QString());
    EXPECT_EQ(presets.GetSprache(0), QString());
    presets.SetSprache(2, QStringLiteral("Englisch"));
    presets.SetSprache(11, QStringLiteral("ignored"));
    presets.SetBezeichnungsname(10, QString());
    EXPECT_EQ(presets.BezeichnungsnameSprache(2), QStringLiteral("Bezeichnung 2 (Englisch)"));
    // The list is emptied before it is filled, so "old" must vanish. All ten entries appear, and
    // one without name or language still yields " ()".
    QStringList texts{QStringLiteral("old")};
    presets.BezeichnungsnameSpracheToStrings(texts);
    ASSERT_EQ(texts.size(), 10);
    EXPECT_EQ(texts[0], QStringLiteral("Bezeichnung 1 ()"));
    EXPECT_EQ(texts[9], QStringLiteral(" ()"));

    const QString xml = presets.XmlAsString();
    // A language is written straight after its name, and only if set. Name 10 was emptied above
    // and is left out too, so the XML ends with number 9.
    EXPECT_TRUE(xml.contains(QStringLiteral("<BEZ01>Bezeichnung 1</BEZ01><BEZ02>Bezeichnung 2</BEZ02>"
                                            "<LANG02>Englisch</LANG02><BEZ03>")));
    EXPECT_TRUE(xml.endsWith(QStringLiteral("<BEZ09>Bezeichnung 9</BEZ09>")));
    auto copy = NewObject<Tvsk6DataBezeichnungsvorgaben>(&root);
    // Elements may come in any order and case. An empty BEZ01 does not overwrite the default name
    // of number 1.
    copy->LoadFromXMLStream("<BEZVORG><bez10>Zehn</bez10><Lang01>Deutsch</Lang01><BEZ01></BEZ01></BEZVORG>");
    EXPECT_EQ(copy->GetBezeichnungsname(10), QStringLiteral("Zehn"));
    EXPECT_EQ(copy->GetBezeichnungsname(1), QStringLiteral("Bezeichnung 1"));
    EXPECT_EQ(copy->GetSprache(1), QStringLiteral("Deutsch"));
}

TEST_F(KeyedLists, XfdfNames) {
    Tvsk6DataXFDF &xfdf = root.XFDF();
    // The object id differs from object to object, so it is put into the expected text; unset file
    // names write no element.
    EXPECT_EQ(xfdf.XmlAsString(), QStringLiteral("<ED>202401151230</ED><OID>%1</OID>").arg(xfdf.ObjectID()));
    xfdf.SetPdfFilename(QStringLiteral("Formular.pdf"));
    EXPECT_EQ(xfdf.XmlAsString(), QStringLiteral("<ED>202401151230</ED><OID>%1</OID><PDFFN>Formular.pdf</PDFFN>")
                                      .arg(xfdf.ObjectID()));
    xfdf.SetXfdfFilename(QStringLiteral("Daten.xfdf"));
    auto copy = NewObject<Tvsk6DataXFDF>(&root);
    // Assign has to carry both names over, and ClearData on the copy then empties them.
    copy->Assign(xfdf);
    EXPECT_EQ(copy->PdfFilename(), QStringLiteral("Formular.pdf"));
    EXPECT_EQ(copy->XfdfFilename(), QStringLiteral("Daten.xfdf"));
    copy->ClearData(false);
    EXPECT_EQ(copy->PdfFilename(), QString());
}

} // namespace
