#pragma once
// The text attributes that the text item and the multi-line text item share,
// as rows of their field tables (fieldtable.h): name, type, reading, writing
// and value list are given here once, and each kind lists them in its own
// order. `Item` is TPmxDIText or TPmxDIStrings.

#include "Pmx/container.h"
#include "Pmx/fieldtable.h"
#include "Pmx/textitem.h"
#include "foundation/stringlist.h"

template <class Item> struct TPmxTextFields {
    using F = TPmxField<Item>;

    static TPmxFieldRow Colorname() {
        return F(jxLng_cPmxDiColorname, FtString)
            .String([](Item &i) { return i.Colorname(); }, [](Item &i, const QString &v) { i.SetColorname(v); })
            .Values([](Item &i, TStringList &l) {
                if (TPmxContainer *container = i.ParentContainer()) container->FillFarbnamen(l, true);
            });
    }
    static TPmxFieldRow TextHeight() {
        return F(jxLng_cPmxDiTextHeight, Ftfloat)
            .Float([](Item &i) { return i.TextHight(); }, [](Item &i, double v) { i.SetTextHight(v); });
    }
    static TPmxFieldRow TextHeightPoint() {
        return F(jxLng_cPmxDiTextHeightPoint, Ftfloat)
            .Float([](Item &i) { return i.TextHightPT(); }, [](Item &i, double v) { i.SetTextHightPT(v); });
    }
    static TPmxFieldRow Spacing() {
        return F(jxLng_cPmxDiSpacing, Ftfloat)
            .Float([](Item &i) { return i.Spacing(); }, [](Item &i, double v) { i.SetSpacing(v); });
    }
    static TPmxFieldRow Stretch() {
        return F(jxLng_cPmxDiStretch, Ftfloat)
            .Float([](Item &i) { return i.Stretch(); }, [](Item &i, double v) { i.SetStretch(v); });
    }
    // The value list: the container's fonts, with the fonts its items use when asked.
    static TPmxFieldRow FontName(bool aWithItemFonts) {
        return F(jxLng_cPmxDiFontName, FtString)
            .String([](Item &i) { return i.GetFontName(); }, [](Item &i, const QString &v) { i.SetFontName(v); })
            .Values([aWithItemFonts](Item &i, TStringList &l) {
                TPmxContainer *container = i.ParentContainer();
                if (!container) return;
                container->RefreshAllFonts();
                l.Clear();
                l.AddStrings(aWithItemFonts ? container->AllFontsMitDok : container->AllFonts);
            });
    }
    // "Fett", "Kursiv", ...; a text that names no style changes nothing.
    static TPmxFieldRow FontStyle() {
        return F(jxLng_cPmxDiFontStyle, FtString)
            .String([](Item &i) { return TPmxDIText::FontStyleText(i.FontStyle()); },
                    [](Item &i, const QString &v) {
                        const int code = TPmxDIText::FontStyleCodeFromText(v);
                        if (code >= 0) i.SetFontStyle(code);
                    })
            .Values([](Item &, TStringList &l) {
                l.Add(QString());
                for (int code = 1; code <= 7; ++code) l.Add(TPmxDIText::FontStyleText(code));
            });
    }
    static TPmxFieldRow AutoSize() {
        return F(jxLng_cPmxDiAutosize, FtBoolean)
            .Boolean([](Item &i) { return i.AutoSize(); }, [](Item &i, bool v) { i.SetAutoSize(v); });
    }
    // "Links", "Rechts", "Mitte"; a text that names none changes nothing.
    static TPmxFieldRow Alignment() {
        return F(jxLng_cPmxDiAlignment, FtString)
            .String([](Item &i) { return TPmxDIText::AlignmentText(i.Alignment()); },
                    [](Item &i, const QString &v) {
                        TAlignment alignment = i.Alignment();
                        if (TPmxDIText::AlignmentFromText(v, alignment)) i.SetAlignment(alignment);
                    })
            .Values([](Item &, TStringList &l) {
                for (TAlignment a : {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter})
                    l.Add(TPmxDIText::AlignmentText(a));
            });
    }
};
