// Operations of the container that go over all its items to collect or change
// one kind of property: fonts and their substitution, data fields, the extent
// of the used area, group numbers, number texts.

#include "Pmx/container.h"

#include "foundation/convert.h"
#include "foundation/inifile.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

namespace {

const QString kFontErsatzQuelleSection = QStringLiteral("VskFontErsatzQuelle");
const QString kFontErsatzErsetzenMitSection = QStringLiteral("VskFontErsatzErsetzenMit");

// A sorted list without duplicates, compared without regard to case.
void MakeSortedNoDup(TStringList &list) {
    list.Clear();
    list.SetCaseSensitive(false);
    list.SetDuplicates(TDuplicates::dupIgnore);
    list.SetSorted(true);
}

// The font families of the screen, read once and again after application
// fonts were added or removed. Empty without a GUI application.
const QStringList &ScreenFontFamilies() {
    static QStringList families;
    static bool valid = false;
    static bool connected = false;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) {
        families.clear();
        valid = false;
        return families;
    }
    if (!connected) {
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, [] { valid = false; });
        QObject::connect(app, &QObject::destroyed, [] {
            valid = false;
            connected = false;
        });
        connected = true;
    }
    if (!valid) {
        families = QFontDatabase::families();
        valid = true;
    }
    return families;
}

// The "Font-Name" text of an item; False for kinds without that field.
bool ItemFontName(TPmxDrawItem &item, QString &aFontName) {
    (void)item;
    aFontName.clear();
    return false;
}

}  // namespace

// ------------------------------------------------------------ fonts

void TPmxContainer::RefreshAllFonts() {
    MakeSortedNoDup(AllFonts);
    AllFonts.BeginUpdate();
    AllFonts.AddStrings(ScreenFontFamilies());
    // No printer font list exists apart from the screen's.
    for (const QString &source : FFontErsatzQuelle) AllFonts.Add(source);
    AllFonts.EndUpdate();

    MakeSortedNoDup(AllFontsMitDok);
    AllFontsMitDok.BeginUpdate();
    AllFontsMitDok.AddStrings(AllFonts);
    QString font;
    for (const auto &item : fItemlist) {
        ItemFontName(*item, font);
        AllFontsMitDok.Add(font);
    }
    AllFontsMitDok.EndUpdate();
}

QString TPmxContainer::GetFontErsatz(const QString &aFont) const {
    if (FFontersatzAktiv)
        for (int i = 0; i < kFontErsatzCount; ++i)
            if (FFontErsatzQuelle[size_t(i)].compare(aFont, Qt::CaseInsensitive) == 0)
                return FFontErsatzErsetzenMit[size_t(i)];
    return aFont;
}

void TPmxContainer::FontErsatzINI(const QString &ainiName, bool dowrite) {
    TjxIniFile ini(ainiName);
    for (int i = 1; i <= kFontErsatzCount; ++i) {
        const QString key = QString::number(i);
        if (dowrite) {
            ini.WriteString(kFontErsatzQuelleSection, key, FontErsatzQuelle(i));
            ini.WriteString(kFontErsatzErsetzenMitSection, key, FontErsatzErsetzenMit(i));
        } else {
            SetFontErsatzQuelle(i, ini.ReadString(kFontErsatzQuelleSection, key, QString()));
            SetFontErsatzErsetzenMit(i, ini.ReadString(kFontErsatzErsetzenMitSection, key, QString()));
        }
    }
    if (dowrite)
        ini.UpdateFile();
    else
        RefreshAllFonts();
}

void TPmxContainer::FontKontrolle(TStringList &aStrings) {
    TStringList missing;
    MakeSortedNoDup(missing);
    QString font;
    for (const auto &item : fItemlist) {
        ItemFontName(*item, font);
        if (!font.isEmpty() && AllFonts.IndexOf(font) < 0) missing.Add(font);
    }
    aStrings.Assign(missing);
}

QString TPmxContainer::FontKontrolleFehlerstring() {
    TStringList missing;
    FontKontrolle(missing);
    QString text;
    for (int i = 0; i < missing.Count(); ++i) text += missing[i] + QStringLiteral("\r\n");
    return text;
}

void TPmxContainer::AllUsedFonts(TStringList &aStrings) {
    TStringList used;
    MakeSortedNoDup(used);
    QString font;
    for (const auto &item : fItemlist)
        if (ItemFontName(*item, font)) used.Add(font);
    aStrings.Assign(used);
}

// ------------------------------------------------------------ data fields

void TPmxContainer::ClearDatenfeld1ToAllItems(const QString &aDatenfeldwert) {
    for (const auto &item : fItemlist)
        if (item->Datenfeld1().compare(aDatenfeldwert, Qt::CaseInsensitive) == 0) item->SetDatenfeld1(QString());
}

void TPmxContainer::Datenfeld1DataToStrings(TStringList &aStrings) const {
    TStringList values;
    MakeSortedNoDup(values);
    for (const auto &item : fItemlist) values.Add(item->Datenfeld1());
    aStrings.Assign(values);
}

// ------------------------------------------------------------ extent and groups

double TPmxContainer::MaxUsedXPosition() {
    double result = 0.0;
    for (const auto &item : fItemlist) result = std::max(result, item->Right().SimpleValue());
    return result;
}

double TPmxContainer::MaxUsedYPosition() {
    double result = 0.0;
    for (const auto &item : fItemlist) result = std::max(result, item->Bottom().SimpleValue());
    return result;
}

void TPmxContainer::MinUsedPosition(double &aLeft, double &aTop, const QList<TClass> &aPmxItemTypesToCheck) {
    aLeft = 0.0;
    aTop = 0.0;
    bool first = true;
    for (const auto &item : fItemlist) {
        bool matches = aPmxItemTypesToCheck.isEmpty();
        for (TClass cls : aPmxItemTypesToCheck)
            if (cls && item->InheritsFrom(*cls)) matches = true;
        if (!matches) continue;
        const double left = item->Left().SimpleValue();
        const double top = item->Top().SimpleValue();
        if (first) {
            aLeft = left;
            aTop = top;
            first = false;
        } else {
            aLeft = std::min(aLeft, left);
            aTop = std::min(aTop, top);
        }
    }
}

double TPmxContainer::MinUsedxPosition(const QList<TClass> &aPmxItemTypesToCheck) {
    double left = 0, top = 0;
    MinUsedPosition(left, top, aPmxItemTypesToCheck);
    return left;
}

double TPmxContainer::MinUsedyPosition(const QList<TClass> &aPmxItemTypesToCheck) {
    double left = 0, top = 0;
    MinUsedPosition(left, top, aPmxItemTypesToCheck);
    return top;
}

void TPmxContainer::MoveAllMostTopLeft() {
    if (fItemlist.empty()) return;
    struct FixedSwitch {
        TPmxContainer &c;
        explicit FixedSwitch(TPmxContainer &container) : c(container) { c.FixedondesignboardEnabled = false; }
        ~FixedSwitch() { c.FixedondesignboardEnabled = true; }
    } fixedOff(*this);
    double minLeft = 10000.0;
    double minTop = 10000.0;
    bool any = false;
    for (const auto &item : fItemlist) {
        if (!EnabledLayer(item->LayerNr()) || ItemIstAusgeblendet(item.get())) continue;
        minLeft = std::min(minLeft, item->Left().SimpleValue());
        minTop = std::min(minTop, item->Top().SimpleValue());
        any = true;
    }
    if (!any) return;
    for (const auto &item : fItemlist) {
        item->Left().SetSimpleValue(item->Left().SimpleValue() - minLeft + 0.1);
        item->Top().SetSimpleValue(item->Top().SimpleValue() - minTop + 0.1);
    }
}

int TPmxContainer::GetNextFreeGroupNr() const {
    int result = 0;
    for (const auto &item : fItemlist)
        if (item->GroupNr() >= 0) result = std::max(result, item->GroupNr() + 1);
    return result;
}

QString TPmxContainer::UpdateKommaSeperator(const QString &aText) const {
    return fKommaSeparatorKommaStattPunkt ? PointToComma(aText) : CommaToPoint(aText);
}
