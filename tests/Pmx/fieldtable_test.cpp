// Field tables: a kind derived from a kind with fields adds its own table,
// and the text attributes shared by the text and multi-line text items answer
// alike in both.

#include "Pmx/fieldtable.h"
#include "Pmx/stringsitem.h"
#include "Pmx/textitem.h"

#include "itemtestutil.h"

namespace {

// A text kind with fields of its own, as the price-list items derive from the text item.
class TPriceText : public TPmxDIText {
    JX_CLASS(TPriceText, TPmxDIText)
public:
    int Digits = 2;
    static const TPmxFieldTable &Fields() {
        using F = TPmxField<TPriceText>;
        static const TPmxFieldTable table(
            &TPmxDIText::Fields(),
            {F("Stellen", FtInteger)
                 .Integer([](TPriceText &i) { return i.Digits; }, [](TPriceText &i, int v) { i.Digits = v; })
                 .Values([](TPriceText &, TStringList &l) { l.Add(QStringLiteral("2")); }),
             // a name of the text item answered anew (listed by the text item): read here only
             F(jxLng_cPmxDiPraefix, FtString).Unlisted().String([](TPriceText &) { return QStringLiteral("€ "); })});
        return table;
    }
    const TPmxFieldTable &FieldTable() const override { return Fields(); }
};

using FieldTableTest = PmxTextItemTest;

TEST_F(FieldTableTest, DerivedKindAddsItsTableBehindItsBases) {
    TPriceText price;
    TPmxDIText text;
    TStringList priceNames, textNames;
    price.GetFieldNames(priceNames);
    text.GetFieldNames(textNames);
    // the base's, the text item's, then its own names
    EXPECT_EQ(priceNames.ToStringList(), textNames.ToStringList() + QStringList{QStringLiteral("Stellen")});

    EXPECT_EQ(price.GetFieldNameType(QStringLiteral("STELLEN")), FtInteger);
    price.SetIntegerField(QStringLiteral("Stellen"), 3);
    EXPECT_EQ(price.Digits, 3);
    EXPECT_EQ(price.HasStringFieldVorgaben(QStringLiteral("Stellen")), 2);
    TStringList values;
    price.GetStringFieldVorgaben(QStringLiteral("Stellen"), values);
    EXPECT_EQ(values.ToStringList(), QStringList({QString(), QStringLiteral("2")}));

    // its own row answers first; what it cannot do, the text item's row does
    EXPECT_EQ(price.GetStringField(QStringLiteral("Präfix")), QStringLiteral("€ "));
    price.SetStringField(QStringLiteral("Präfix"), QStringLiteral("ab "));
    EXPECT_EQ(price.Praefix(), QStringLiteral("ab "));
    // the text item's and the base's fields still work
    price.SetStringField(QStringLiteral("Text"), QStringLiteral("12,50"));
    EXPECT_EQ(price.Gettext(), QStringLiteral("12,50"));
    price.SetIntegerField(QStringLiteral("Layer-Nr."), 7);
    EXPECT_EQ(price.LayerNr(), 7);
    EXPECT_EQ(price.GetFieldNameType(QStringLiteral("Rahmen links")), FTPosition);
}

TEST_F(FieldTableTest, RowsRememberedWhileAMemoLivesAreFoundByKindAndAccessor) {
    TPriceText price;
    TPmxDIText text;
    text.SetPraefix(QStringLiteral("ca. "));
    const TPmxFieldRowMemo memo;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // the same name: the price's own reading row, the text item's for the
        // text and for writing the price's
        EXPECT_EQ(price.GetStringField(QStringLiteral("Präfix")), QStringLiteral("€ "));
        EXPECT_EQ(text.GetStringField(QStringLiteral("Präfix")), QStringLiteral("ca. "));
        price.SetStringField(QStringLiteral("Präfix"), QStringLiteral("ab "));
        EXPECT_EQ(price.Praefix(), QStringLiteral("ab "));
        EXPECT_EQ(price.GetFieldNameType(QStringLiteral("STELLEN")), FtInteger);
        EXPECT_EQ(text.GetFieldNameType(QStringLiteral("Stellen")), FtNone);
    }
}

TEST_F(FieldTableTest, SharedTextAttributesAnswerAlikeInBothTextKinds) {
    TColorListContainer c;
    auto *text = Add<TPmxDIText>(c, 0, 0, 4, 1);
    auto *lines = Add<TPmxDIStrings>(c, 0, 2, 4, 2);
    text->SetFontName(QStringLiteral("Arial"));
    lines->SetFontName(QStringLiteral("Arial"));
    const struct {
        const char *name;
        const char *value;
    } shared[] = {{"Farbname", "Blau"}, {"Fontstyle", "Fett-Kursiv"}, {"Ausrichtung", "Mitte"},
                  {"Font-Name", "DejaVu Sans"}};
    for (const auto &s : shared) {
        const QString name = QString::fromUtf8(s.name);
        SCOPED_TRACE(s.name);
        for (TPmxDrawItem *item : {static_cast<TPmxDrawItem *>(text), static_cast<TPmxDrawItem *>(lines)}) {
            EXPECT_EQ(item->GetFieldNameType(name), FtString);
            EXPECT_EQ(item->HasStringFieldVorgaben(name), 2);
            item->SetStringField(name, QString::fromUtf8(s.value));
            EXPECT_EQ(item->GetStringField(name), QString::fromUtf8(s.value));
            item->SetStringField(name, QStringLiteral("keine Angabe"));
        }
        // the value lists are the same, but the text item also offers the fonts its items use
        TStringList textValues, linesValues;
        text->GetStringFieldVorgaben(name, textValues);
        lines->GetStringFieldVorgaben(name, linesValues);
        if (name != QLatin1String("Font-Name")) { EXPECT_EQ(textValues.ToStringList(), linesValues.ToStringList()); }
    }
    EXPECT_EQ(text->GetStringField(QStringLiteral("Ausrichtung")), QStringLiteral("Mitte"));
    EXPECT_EQ(lines->Alignment(), TAlignment::taCenter);
    for (const char *name : {"Texthöhe", "Texthöhe (Punkt)", "Spacing", "Stretch"}) {
        SCOPED_TRACE(name);
        text->SetFloatField(QString::fromUtf8(name), 1.25);
        lines->SetFloatField(QString::fromUtf8(name), 1.25);
        EXPECT_DOUBLE_EQ(text->GetFloatField(QString::fromUtf8(name)), lines->GetFloatField(QString::fromUtf8(name)));
    }
    text->SetBooleanField(QStringLiteral("Auto.-Größe"), false);
    lines->SetBooleanField(QStringLiteral("Auto.-Größe"), false);
    EXPECT_FALSE(text->AutoSize());
    EXPECT_FALSE(lines->AutoSize());
}

} // namespace
