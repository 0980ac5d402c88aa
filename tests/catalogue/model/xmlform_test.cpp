// The catalogue XML form: value forms, escaping, reading rules and the
// hand-over protocol between objects and lists.
#include "testobjects.h"

#include "foundation/convert.h"
#include "foundation/exceptions.h"

namespace {

// The clock is declared before the root object, so it is constructed first and destroyed last:
// objects made below the root already take the fixed time that the expected texts spell out as
// 202401151230.
class XmlForm : public ::testing::Test {
protected:
    TestClock clock;
    Tvsk6Dataobject root;
};

TEST_F(XmlForm, FreshObjectWritesEditMinuteAndIdFirst) {
    auto withId = NewObject<TTestRow>(&root);
    const qint64 id = withId->ObjectID();
    EXPECT_GT(id, 0);
    // The unset NAME, VAL and BIG are left out, while the default number 7, the switch and an
    // empty DAY element are written.
    EXPECT_EQ(Latin1(withId->SaveToXmlBytes()),
              QStringLiteral("<TR><ED>202401151230</ED><OID>%1</OID><NUM>7</NUM><ACT>false</ACT><DAY></DAY></TR>")
                  .arg(id));
    auto withoutId = NewObject<TTestRow>(&root, false);
    EXPECT_EQ(withoutId->ObjectID(), 0);
    EXPECT_TRUE(withoutId->XmlAsString().startsWith(QStringLiteral("<ED>202401151230</ED><OID>0</OID>")));
}

TEST_F(XmlForm, ValueForms) {
    auto row = NewObject<TTestRow>(&root, false);
    row->Name = QStringLiteral("a");
    row->Num = -12;
    row->Big = qint64(1) << 40;
    row->Active = true;
    row->Day = EncodeDate(2023, 12, 31) + 0.75;
    const struct {
        double value;
        const char *text;
    } floats[] = {{0.1 + 0.2, "0.3"}, {-2.5, "-2.5"}, {1e20, "1E20"}, {123456789012345.0, "123456789012345"},
                  {1.0 / 3.0, "0.333333333333333"}, {1e-12, ""}};
    for (const auto &f : floats) {
        row->Val = f.value;
        // Numbers carry up to 15 significant digits, so 0.30000000000000004 becomes 0.3. An entry
        // without text, here 1e-12, expects the whole element to be missing, not an empty one.
        const QString expected = *f.text ? QStringLiteral("<VAL>%1</VAL>").arg(QLatin1String(f.text)) : QString();
        EXPECT_EQ(row->XmlAsString(),
                  QStringLiteral("<ED>202401151230</ED><OID>0</OID><NAME>a</NAME><NUM>-12</NUM>") + expected +
                      QStringLiteral("<ACT>true</ACT><DAY>20231231</DAY><BIG>1099511627776</BIG>"))
            << f.text;
    }
}

TEST_F(XmlForm, DateFormsAsTheGeneralFormatting) {
    // The samples sit where rounding and carrying matter: 0.4 seconds after day zero, less than a
    // millisecond before midnight (45306.99999999), the end of a leap day, the first day past year
    // 9999 (2958466) and a negative value.
    const TDateTime samples[] = {0, 0.4 / 86400, 0.25, 1.0, 1.999999, 45306.52135, 45306.99999999,
                                 EncodeDate(2000, 2, 29) + EncodeTime(23, 59, 59, 999), 2958465.5, 2958466.0, -3.5};
    for (TDateTime v : samples) {
        TVskxXmlWriter w;
        w.Date("M", v, TVskxDateForm::Minutes);
        w.Date("S", v, TVskxDateForm::Seconds);
        w.Date("D", v, TVskxDateForm::DateOnly);
        // The expected text comes from the general formatting functions, so a change to them or to
        // the writer alone breaks the agreement.
        EXPECT_EQ(Latin1(w.Data()), QStringLiteral("<M>%1</M><S>%2</S><D>%3</D>")
                                        .arg(DateTimeToCompactMinutesStr(true, v), DateTimeToCompactStr(true, v),
                                             DateToCompactStr(true, v)))
            << v;
    }
    TVskxXmlWriter w;
    // The added true argument suppresses a zero date altogether; in the loop above the same value
    // still wrote its M element.
    w.Date("M", 0, TVskxDateForm::Minutes, true);
    EXPECT_TRUE(w.Data().isEmpty());
}

TEST_F(XmlForm, EscapingIsPlainAsciiAndReadsBack) {
    auto row = NewObject<TTestRow>(&root);
    const char32_t smiley[] = {0x1F600, 0};
    row->Name = QStringLiteral("A\r\nB<&ä|'\"> {~") + QString::fromUcs4(smiley) + QStringLiteral("\tz");
    const QByteArray xml = row->SaveToXmlBytes();
    // CR and LF become references because an XML reader turns a raw CR LF into a single LF. The
    // tab and { stay raw, | (124) and ~ (126) do not. The smiley is one reference, 128512, not two
    // surrogates.
    EXPECT_TRUE(xml.contains("<NAME>A&#13;&#10;B&lt;&amp;&#228;&#124;&apos;&quot;&gt; {&#126;&#128512;\tz</NAME>"))
        << xml.constData();
    // The cast matters where char is signed: a byte such as 0xE4 would be negative there and pass
    // the comparison.
    for (char c : xml) EXPECT_LT(static_cast<unsigned char>(c), 128);
    auto copy = NewObject<TTestRow>(&root);
    copy->LoadFromXMLStream(xml);
    EXPECT_EQ(copy->Name, row->Name);
}

TEST_F(XmlForm, SurrogateReferencesOfOldFilesAreJoined) {
    auto row = NewObject<TTestRow>(&root);
    // 55357 and 56832 are 0xD83D and 0xDE00, the halves of U+1F600: 0x10000 + 0x3D * 0x400 +
    // 0x200. The second 55357 has no partner and stays alone.
    row->LoadFromXMLStream("<TR><NAME>x&#55357;&#56832;y&#55357;z</NAME></TR>");
    const char32_t smiley[] = {0x1F600, 0};
    EXPECT_EQ(row->Name, QStringLiteral("x") + QString::fromUcs4(smiley) + QStringLiteral("y") + QChar(0xD83D) +
                             QStringLiteral("z"));
    // A lone surrogate writes as its own code and reads back unchanged.
    auto copy = NewObject<TTestRow>(&root);
    copy->LoadFromXMLStream(row->SaveToXmlBytes());
    EXPECT_EQ(copy->Name, row->Name);
}

TEST_F(XmlForm, ReadingRules) {
    auto row = NewObject<TTestRow>(&root);
    const qint64 id = row->ObjectID();
    // The outer tag is accepted in lower case, but ed and oid are not, so the id and edit date
    // checked below are still those of the fresh row.
    row->LoadFromXMLStream("<tr>"
                           "<ed>190001010000</ed><oid>99</oid>"                // base elements in upper case only
                           "<UNKNOWN><NAME>inside</NAME><NUM>5</NUM></UNKNOWN>" // ignored with its content
                           "<1>old info kind</1>"                               // digit-named: skipped
                           "<Name>first</Name><name>second</name>"              // case ignored, the later wins
                           "<NUM></NUM>"                                        // empty: default kept
                           "<VAL>  1,5 </VAL>"
                           "<ACT>JA</ACT>"
                           "<BIG>12345678901234</BIG>"
                           "</tr>");
    EXPECT_EQ(row->ObjectID(), id);
    EXPECT_EQ(row->EditDate(), TestNow());
    EXPECT_EQ(row->Name, QStringLiteral("second"));
    EXPECT_EQ(row->Num, 7);
    // Blanks around the number are dropped and the comma is read as the decimal separator.
    EXPECT_EQ(row->Val, 1.5);
    EXPECT_TRUE(row->Active);
    EXPECT_EQ(row->Big, 12345678901234);
}

TEST_F(XmlForm, TextIsTakenUnchanged) {
    auto row = NewObject<TTestRow>(&root);
    row->LoadFromXMLStream("<TR><NAME>  two  blanks <![CDATA[<raw>]]> \n</NAME></TR>");
    EXPECT_EQ(row->Name, QStringLiteral("  two  blanks <raw> \n"));
}

TEST_F(XmlForm, AnotherFirstElementLoadsNothing) {
    auto row = NewObject<TTestRow>(&root);
    row->Name = QStringLiteral("kept?");
    // The first element alone decides: its name is not TR, so the matching element behind it is
    // not reached, and the second top-level element raises no error.
    row->LoadFromXMLStream("<OTH><NAME>x</NAME></OTH><TR><NAME>y</NAME></TR>");
    EXPECT_EQ(row->Name, QString()); // cleared, nothing read
    EXPECT_EQ(row->Num, 7);
}

TEST_F(XmlForm, EmptyElementTagsGiveTheDocumentBack) {
    auto owner = NewObject<TTestOwner>(&root);
    // The sub-object, the list and a list item as empty-element tags: each
    // gives the document back, so the elements after them reach their owner.
    owner->LoadFromXMLStream("<OWN><TR/><TITLE>t</TITLE><TRL><TR/><TR><NAME>n</NAME></TR></TRL>"
                             "<CODES><C>A</C><C/></CODES><NAME>not mine</NAME></OWN>");
    EXPECT_EQ(owner->Title, QStringLiteral("t"));
    EXPECT_EQ(owner->Row().Name, QString());
    ASSERT_EQ(owner->Rows().Count(), 2);
    EXPECT_EQ(owner->Rows().Items(1)->Name, QStringLiteral("n"));
    EXPECT_EQ(owner->Codes().ToStringArray(), QStringList{QStringLiteral("A")});
    auto empty = NewObject<TTestRow>(&root);
    empty->LoadFromXMLStream("<TR/>");
    EXPECT_EQ(empty->Num, 7);
}

TEST_F(XmlForm, ReadingStopsAtTheFirstNul) {
    auto row = NewObject<TTestRow>(&root);
    // Without the explicit length the array would end at the NUL. 23 bytes of document, the NUL, 8
    // bytes of garbage and the literal's own terminator make 33.
    row->LoadFromXMLStream(QByteArray("<TR><NAME>a</NAME></TR>\0<garbage", 33));
    EXPECT_EQ(row->Name, QStringLiteral("a"));
}

TEST_F(XmlForm, RoundTripIsByteForByte) {
    auto owner = NewObject<TTestOwner>(&root);
    owner->Title = QStringLiteral("Gläser & Co <1>");
    owner->Row().Name = QStringLiteral("r\r\n");
    owner->Row().Val = 0.25;
    for (int i = 0; i < 3; ++i) {
        TTestRow *row = owner->Rows().AddNew();
        row->Num = i;
        row->Day = EncodeDate(2024, 2, i + 1);
    }
    owner->Codes().SetStrings({QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("|")});
    const QByteArray xml = owner->SaveToXmlBytes();

    // A whole-catalogue load takes the stored ids, so the copy writes the same bytes.
    Tvsk6Dataobject other;
    // Declared outside the block because the copy is written and compared after the loading scope
    // has ended.
    std::unique_ptr<TTestOwner> copy;
    {
        Tvsk6Dataobject::TLoadingScope loading(other);
        copy = NewObject<TTestOwner>(&other);
        copy->LoadFromXMLStream(xml);
    }
    EXPECT_EQ(copy->SaveToXmlBytes(), xml);
    EXPECT_EQ(copy->Rows().Items(2)->ObjectID(), owner->Rows().Items(2)->ObjectID());
    copy.reset();
}

TEST_F(XmlForm, DamagedDocumentsRaiseGermanErrors) {
    auto owner = NewObject<TTestOwner>(&root);
    try {
        owner->LoadFromXMLStream("<OWN><TITLE>t</TITLE><TRL><TR><NAME>n</NAME></TR><TR><NAME>cut");
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("XML-Dokument fehlerhaft"))) << e.Message().toStdString();
    }
    // What was read stays.
    EXPECT_EQ(owner->Title, QStringLiteral("t"));
    // The damaged second row counts too, as it was in the list before its content had been read
    // completely.
    EXPECT_EQ(owner->Rows().Count(), 2);

    auto row = NewObject<TTestRow>(&root);
    // An upper-case OID is read, unlike the lower-case one above, so a character that is no digit
    // raises an error.
    EXPECT_THROW_MSG(row->LoadFromXMLStream("<TR><OID>12a</OID></TR>"), EConvertError,
                     QStringLiteral("'12a' ist kein gültiger Integerwert"));
    EXPECT_THROW(row->LoadFromXMLStream("<TR><ED>202413011200</ED></TR>"), EConvertError);
    // Field names ignore case, but XML itself requires the end tag to repeat the start tag
    // exactly.
    EXPECT_THROW(row->LoadFromXMLStream("<TR><NAME>a</name></TR>"), EjxException);
}

TEST_F(XmlForm, FieldTablesFindNamesIgnoringCase) {
    auto row = NewObject<TTestRow>(&root);
    const TVskxFieldTable &fields = row->XmlFields();
    ASSERT_NE(fields.Find(u"name"), nullptr);
    EXPECT_STREQ(fields.Find(u"NaMe")->Name, "NAME");
    // A longer name and a mere beginning of one must both fail, so a prefix match would not do.
    EXPECT_EQ(fields.Find(u"NAMES"), nullptr);
    EXPECT_EQ(fields.Find(u"NAM"), nullptr);
    EXPECT_EQ(fields.Find(u"ED"), nullptr); // the base elements are no table fields
    EXPECT_EQ(fields.Fields().size(), 6u);
}

} // namespace
