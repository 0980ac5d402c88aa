#include "designer/subjects.h"

#include "designer/reservedwords.h"
#include "foundation/convert.h"
#include "Pmx/container.h"
#include "Pmx/diobjektgruppe.h"
#include "Pmx/drawitem.h"
#include "Pmx/pictureitems.h"

#include <utility>
#include <vector>

namespace {

// Color names are compared folding only A-Z, as the color list finds them.
QString FoldedColorName(const QString &aName) {
    QString folded = aName;
    for (QChar &c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

// The color names a page's items give, each once as it stands (a page names
// few, each often: they are folded once, at the end). The first few are
// compared one by one, cheaper than hashing each item's name; past them a set
// finds them.
class TColorNames {
public:
    const std::vector<QString> &Names() const { return fNames; }

    void Add(const QString &aName) {
        if (aName.isEmpty()) return;
        if (fNames.size() <= kCompared) {
            for (const QString &name : fNames)
                if (name == aName) return;
        } else if (fIndex.contains(aName)) {
            return;
        }
        fNames.push_back(aName);
        if (fNames.size() == kCompared + 1)
            fIndex = QSet<QString>(fNames.begin(), fNames.end());
        else if (fNames.size() > kCompared)
            fIndex.insert(aName);
    }

private:
    static constexpr size_t kCompared = 16;
    std::vector<QString> fNames;
    QSet<QString> fIndex; // fNames, once there are more than kCompared
};

void AddItemSubjects(TPmxDrawItem &aItem, TVsk6Subjects &aSubjects, TColorNames &aColorNames) {
    for (const TjxLanguageItems_Pmx field : {jxLng_cPmxDiColorname, jxLng_cPmxDiBorderColorname})
        aColorNames.Add(aItem.StringFieldOf(field));
    if (const QString field = aItem.Datenfeld1();
        !field.isEmpty() &&
        TVsk6DesignerVariableReservierteWoerter::TypeFromId(field) == gdrwNichtDefiniert)
        aSubjects.Variable(SafeStrToInt(field));
    if (const auto *picture = jx_cast<TPmxCustomPicture>(&aItem); picture && picture->PictureListId() != 0)
        aSubjects.Picture(picture->PictureListId());
}

} // namespace

TVsk6Subjects &TVsk6Subjects::Container(const TPmxContainer *aContainer) {
    if (aContainer) fContainers.insert(aContainer);
    return *this;
}

TVsk6Subjects &TVsk6Subjects::Color(const QString &aName) {
    fColors.insert(FoldedColorName(aName));
    return *this;
}

TVsk6Subjects &TVsk6Subjects::Variable(int aId) {
    fVariables.insert(aId);
    return *this;
}

TVsk6Subjects &TVsk6Subjects::Picture(int aId) {
    fPictures.insert(aId);
    return *this;
}

bool TVsk6Subjects::IsEmpty() const {
    return fContainers.isEmpty() && fColors.isEmpty() && fVariables.isEmpty() && fPictures.isEmpty();
}

bool TVsk6Subjects::Intersects(const TVsk6Subjects &aOther) const {
    return fContainers.intersects(aOther.fContainers) || fColors.intersects(aOther.fColors) ||
           fVariables.intersects(aOther.fVariables) || fPictures.intersects(aOther.fPictures);
}

TVsk6Subjects &TVsk6Subjects::operator|=(const TVsk6Subjects &aOther) {
    fContainers.unite(aOther.fContainers);
    fColors.unite(aOther.fColors);
    fVariables.unite(aOther.fVariables);
    fPictures.unite(aOther.fPictures);
    return *this;
}

namespace {

// ShownContainers, for a container that is only read or one that is changed.
template <class C> std::vector<C *> Shown(C &aContainer) {
    std::vector<C *> shown;
    // Each container once: object groups may show each other.
    QSet<const TPmxContainer *> seen;
    std::vector<C *> open{&aContainer};
    while (!open.empty()) {
        C *container = open.back();
        open.pop_back();
        if (!container || seen.contains(container)) continue;
        seen.insert(container);
        shown.push_back(container);
        open.push_back(container->BackgroundConatiner1());
        for (int i = 0; i < container->DrawItemCount(); ++i)
            if (const auto *group = jx_cast<TPmxDIObjektGruppe>(container->DrawItemByIndex(i)))
                open.push_back(group->PmxContainer());
    }
    return shown;
}

} // namespace

std::vector<TPmxContainer *> ShownContainers(TPmxContainer &aContainer) { return Shown(aContainer); }

TVsk6Subjects DrawnSubjects(const TPmxContainer &aContainer) {
    TVsk6Subjects subjects;
    TColorNames colorNames;
    for (const TPmxContainer *container : Shown(aContainer)) {
        subjects.Container(container);
        for (int i = 0; i < container->DrawItemCount(); ++i)
            AddItemSubjects(*container->DrawItemByIndex(i), subjects, colorNames);
    }
    for (const QString &name : colorNames.Names()) subjects.Color(name);
    return subjects;
}
