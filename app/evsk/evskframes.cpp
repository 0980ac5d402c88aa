/*
 * Provides the panels of the price list's configuration window: page links, register colours,
 * layer visibility and speed switches. Each panel loads its controls from the document, writes a
 * user's change straight back and then reports it, either through the context's Changes or, for a
 * layer row, through the Saved signal. Controls also signal while they are being filled, so the
 * layer and speed-switch rows hold a loading flag that stops the write-back. The colour and switch
 * panels create one child frame per group or switch in their constructors, but show document
 * values only after their load method has run. Page links are stored per page id as lists of ids,
 * and automatic linking rebuilds them from shared glass codes.
 */
#include "app/evsk/evskframes.h"

#include "app/core/appcontext.h"
#include "app/core/changes.h"
#include "app/core/logging.h"
#include "app/evsk/evskdialogs.h"
#include "app/pages/windowhelpers.h"
#include "designer/baseobject.h"
#include "designer/evskregisters.h"
#include "designer/evsksettings.h"
#include "designer/pages.h"
#include "designer/pagevariables.h"
#include "designer/vskdata.h"
#include "foundation/exceptions.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/listgd.h"
#include "foundation/widgets/numedit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A sorted, duplicate-free list of decimal ids.
void SortUnique(TStringList &aList) {
    // With repeats ignored and sorting on, callers simply Add and never test whether an entry is
    // already there. The code and pair lists of the automatic linking depend on this as much as
    // the id lists do.
    aList.SetDuplicates(TDuplicates::dupIgnore);
    aList.SetSorted(true);
}

// Left and right screen pages count alike. False does not yet mean a print page, because stickers
// land there too; DoAutoverknuepfung tests for them separately.
bool IsScreenPage(TVsk6DesignerRechtsLinks aSide) {
    return aSide == vsk6DesigBildschirmoptimiertRechts || aSide == vsk6DesigBildschirmoptimiertLinks;
}

// Adds the ids to the links of each page of the list.
void AddLinks(Tvsk6EvskSeitenverknuepfung &aLinks, const TStringList &aPages,
              const TStringList &aIds) {
    for (int i = 0; i < aPages.Count(); ++i) {
        TStringList links;
        // The stored links are read, extended and written back, so earlier ones survive: a page
        // linked to 5 and 7 that gets 7 and 9 ends up with 5, 7 and 9. The link runs one way, from
        // the page to the ids; a link back takes a second call with the lists swapped.
        aLinks.GetVerknuepfteSeiten(aPages[i], links);
        SortUnique(links);
        for (int k = 0; k < aIds.Count(); ++k) links.Add(aIds[k]);
        aLinks.SetVerknuepfteSeiten(aPages[i], links);
    }
}

// A sample panel: background and font colour on "Beispiel".
QLabel *SamplePanel(QWidget *aOwner, const char *aName) {
    auto *panel = Named(new QLabel(QStringLiteral("Beispiel"), aOwner), QLatin1String(aName));
    panel->setAlignment(Qt::AlignCenter);
    panel->setFixedSize(110, 24);
    // A label does not paint the Window colour of its palette by itself; without this the
    // background set in ShowPanel would stay invisible.
    panel->setAutoFillBackground(true);
    panel->setFrameShape(QFrame::Box);
    return panel;
}

// The background and font buttons of the five colour panels (the title bar has no font).
const char *const kBackgroundButtons[] = {"BtnFarbe1HG", "BtnFarbe2HG", "BtnFarbeAG", "BtnFarbeHervorgehoben",
                                          "BtnTitelleisteFarbe"};
// One entry fewer than the backgrounds: index 4, the title bar, must not be looked up here.
const char *const kFontButtons[] = {"BtnFarbe1Schrift", "BtnFarbe2Schrift", "BtnFarbeAGSchrift",
                                    "BtnFarbeHervorgehobenSchrift"};

// Column widths of the speed-switch rows and their labels.
constexpr int kNameColumn = 70;
constexpr int kVariantsColumn = 100;
constexpr int kRegisterColumn = 110;
constexpr int kPictureColumn = 260;
// Counted twice: as the margin of each row and in the left inset of the titles, which have to stay
// over their columns.
constexpr int kRowMargin = 2;

// A fixed-width column of a row.
QWidget *Column(QWidget *aOwner, QBoxLayout *aRow, int aWidth) {
    // A widget of fixed width, not a nested layout, so that long contents cannot push the
    // following columns out of line with the titles.
    auto *column = new QWidget(aOwner);
    column->setFixedWidth(aWidth);
    aRow->addWidget(column);
    return column;
}

} // namespace

// ---- page links

TFrameSeitenverknuepfung::TFrameSeitenverknuepfung(TVsk6AppContext &aContext, QWidget *aOwner)
    : QWidget(aOwner), fContext(aContext), fZugeordneteSeiten(std::make_unique<TStringList>()) {
    setObjectName(QStringLiteral("FrameSeitenverknuepfung1"));
    auto *layout = new QVBoxLayout(this);
    ListQuelle = Named(new TjxListGd(this), QStringLiteral("ListQuelle"));
    layout->addWidget(ListQuelle, 1);
    auto *options = new QHBoxLayout;
    ChkDruckseiten = Named(new QCheckBox(QStringLiteral("Druckseiten"), this), QStringLiteral("ChkDruckseiten"));
    ChkBildschirmseiten =
        Named(new QCheckBox(QStringLiteral("Bildschirmseiten"), this), QStringLiteral("ChkBildschirmseiten"));
    ChkDruckseiten->setChecked(true);
    ChkBildschirmseiten->setChecked(true);
    BtnSeiteZufuegen =
        Named(new QPushButton(QStringLiteral("Seite zufügen"), this), QStringLiteral("BtnSeiteZufuegen"));
    BtnSeiteEntfernen =
        Named(new QPushButton(QStringLiteral("Seite entfernen"), this), QStringLiteral("BtnSeiteEntfernen"));
    BtnAuftoverknuepfung =
        Named(new QPushButton(QStringLiteral("Autoverknüpfung"), this), QStringLiteral("BtnAuftoverknuepfung"));
    options->addWidget(ChkDruckseiten);
    options->addWidget(ChkBildschirmseiten);
    options->addStretch(1);
    options->addWidget(BtnSeiteZufuegen);
    options->addWidget(BtnSeiteEntfernen);
    options->addWidget(BtnAuftoverknuepfung);
    layout->addLayout(options);
    layout->addWidget(new QLabel(QStringLiteral("Zugeordnete Seiten"), this));
    ListZugeordneteSeiten = Named(new TjxListGd(this), QStringLiteral("ListZugeordneteSeiten"));
    layout->addWidget(ListZugeordneteSeiten, 1);

    for (TjxListGd *list : {ListQuelle, ListZugeordneteSeiten}) {
        // The handlers below use the row as an index into fSourcePages or fZugeordneteSeiten, so
        // neither list may reorder its rows.
        list->SetSortEnabled(false);
        list->OnGetColNames = [](int aIndex, QString &aCaption, int &aWidth, Qt::Alignment &) {
            EvskPageColumn(aIndex, aCaption, aWidth, false);
        };
        ColumnsFitTitles(*list);
    }
    ListQuelle->OnGetItemCount = [this](int &aCount) { aCount = int(fSourcePages.size()); };
    ListQuelle->OnGetItemData = [this](QString &aText, TjxListDataType &aType, int aCol, int aRow) {
        aType = cdtString;
        if (aRow >= 0 && aRow < int(fSourcePages.size())) aText = EvskPageCell(fSourcePages[size_t(aRow)], aCol, aRow);
    };
    ListQuelle->OnClick = jxGuardedSlot(lcApp(), this, [this] { ListQuelleClick(); });
    // The lower list holds page ids as text and looks up the page for each cell. An id without a
    // page gives a row of empty cells, which keeps the row numbers equal to the positions in the
    // stored links, as removing an entry needs.
    ListZugeordneteSeiten->OnGetItemCount = [this](int &aCount) { aCount = fZugeordneteSeiten->Count(); };
    ListZugeordneteSeiten->OnGetItemData = [this](QString &aText, TjxListDataType &aType, int aCol, int aRow) {
        aType = cdtString;
        if (aRow < 0 || aRow >= fZugeordneteSeiten->Count()) return;
        bool ok = false;
        const int id = (*fZugeordneteSeiten)[aRow].toInt(&ok);
        aText = EvskPageCell(ok ? Seitenliste().DesiSeiteFromId(id) : nullptr, aCol, aRow);
    };

    connect(ChkDruckseiten, &QCheckBox::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { ChkQuellenoptionenClick(); }));
    connect(ChkBildschirmseiten, &QCheckBox::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { ChkQuellenoptionenClick(); }));
    connect(BtnSeiteZufuegen, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnSeiteZufuegenClick(); }));
    connect(BtnSeiteEntfernen, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnSeiteEntfernenClick(); }));
    connect(BtnAuftoverknuepfung, &QPushButton::clicked, this,
            jxGuardedSlot(lcApp(), this, [this] { BtnAuftoverknuepfungClick(); }));
    // Fills the source list for the first time. It has to come last, because it uses both check
    // boxes, both lists and their callbacks.
    ChkQuellenoptionenClick();
}

TVsk6DesiSeitenListe &TFrameSeitenverknuepfung::Seitenliste() const { return *fContext.Root().Seitenliste(); }

Tvsk6EvskSeitenverknuepfung &TFrameSeitenverknuepfung::Verknuepfung() const {
    return *fContext.Root().EvskSeitenverknuepfung();
}

TFrameSeitenverknuepfung::~TFrameSeitenverknuepfung() = default;

void TFrameSeitenverknuepfung::ChkQuellenoptionenClick() {
    // The page list is rebuilt from the two check boxes. Afterwards the same row may stand for a
    // different page, so the linked pages are loaded again at the end.
    Seitenliste().SeitenToList(fSourcePages, ChkDruckseiten->isChecked(), ChkBildschirmseiten->isChecked(), true);
    ListQuelle->ItemCount();
    ListQuelle->Invalidate();
    ListQuelleClick();
}

int TFrameSeitenverknuepfung::SourcePageId() {
    const int row = ListQuelle->Itemindex();
    // -1 stands for "no page": nothing selected, or a row number beyond the current, perhaps
    // shorter, page list. Callers that write links must stop on it.
    if (row < 0 || row >= int(fSourcePages.size())) return -1;
    return fSourcePages[size_t(row)]->ContainerId();
}

void TFrameSeitenverknuepfung::ListQuelleClick() { LoadZugeordneteSeitenFromId(SourcePageId()); }

void TFrameSeitenverknuepfung::LoadZugeordneteSeitenFromId(int aSeitenId) {
    // Without a selection this asks for the links of "-1". The add and remove handlers return
    // before writing under that key, so they never create such an entry.
    Verknuepfung().GetVerknuepfteSeiten(QString::number(aSeitenId), *fZugeordneteSeiten);
    ListZugeordneteSeiten->ItemCount();
    ListZugeordneteSeiten->Invalidate();
}

void TFrameSeitenverknuepfung::BtnSeiteZufuegenClick() {
    const int id = SourcePageId();
    if (id == -1) return;
    TStringList names;
    if (!TFormSeitennamenAuswaehlen::Execute(fContext, names)) return;
    TStringList ids;
    // The chooser returns names while links are kept by id, so each name is translated back; names
    // that no longer lead to a page are dropped.
    for (int i = 0; i < names.Count(); ++i) {
        const int linked = Seitenliste().SeitenIdFromName(names[i]);
        if (linked != -1) ids.Add(QString::number(linked));
    }
    // Only the source page gets the new links. The chosen pages are not linked back, unlike in
    // DoAutoverknuepfung, which links both ways.
    AddLinks(Verknuepfung(), TStringList(QStringList{QString::number(id)}), ids);
    LoadZugeordneteSeitenFromId(id);
    // OK without any usable page changes nothing and so does not mark the document as edited.
    if (ids.Count() > 0) fContext.Changes().Raise(TVsk6Change::Edited);
}

void TFrameSeitenverknuepfung::BtnSeiteEntfernenClick() {
    if (MsgYesNoOwner(this, QStringLiteral("Soll der Eintrag wirklich entfernt werden?")) != mrYes) return;
    const int id = SourcePageId();
    const int row = ListZugeordneteSeiten->Itemindex();
    if (id == -1 || row < 0 || row >= fZugeordneteSeiten->Count()) return;
    // The selected row is also the position in the stored links, so it is deleted from a copy and
    // the copy is stored. Reloading then brings the displayed list in line with the document.
    TStringList links(*fZugeordneteSeiten);
    links.Delete(row);
    Verknuepfung().SetVerknuepfteSeiten(QString::number(id), links);
    LoadZugeordneteSeitenFromId(id);
    fContext.Changes().Raise(TVsk6Change::Edited);
}

void TFrameSeitenverknuepfung::BtnAuftoverknuepfungClick() {
    if (MsgYesNoOwner(this, QStringLiteral("Soll die Autoverknüpfung nun durchgeführt werden?. Alle bestehenden "
                                           "Einträge werden entfernt.")) != mrYes)
        return;
    // DoAutoverknuepfung neither asks nor reports; the question before it and the Edited after it
    // belong to this handler.
    DoAutoverknuepfung();
    fContext.Changes().Raise(TVsk6Change::Edited);
}

void TFrameSeitenverknuepfung::DoAutoverknuepfung() {
    // Every link goes, including those added by hand; what follows rebuilds links from the glass
    // codes alone.
    Verknuepfung().DatenSl().Clear();
    const QChar tab(u'\t');
    TStringList pairs;
    TStringList codes;
    // A code that occurs several times on one page then yields a single pair, and each code is
    // worked through once below.
    SortUnique(pairs);
    SortUnique(codes);
    TVsk6DesiSeitenListe &pages = Seitenliste();
    std::vector<TVsk6DesiSeite *> allPages;
    pages.SeitenToList(allPages, true, true, true);
    for (TVsk6DesiSeite *page : allPages) {
        const QString id = QString::number(page->ContainerId());
        const auto add = [&](const QString &aCode) {
            if (aCode.isEmpty()) return;
            // Code and page id travel in one string: code "A12" on page 57 becomes "A12", a tab,
            // "57". Empty codes are skipped above, as they would link all pages that lack a code.
            pairs.Add(aCode + tab + id);
            codes.Add(aCode);
        };
        const TVsk6DesignerSeitenVariablenObject &variables = page->SeitenVariablen();
        // Codes come from two places, the page's numbered glass variables, counted from 1, and the
        // glass data items drawn on the page. Other drawing items fail the cast and are passed
        // over.
        for (int i = 1; i <= TVsk6DesignerSeitenVariablenObject::kGlasCount; ++i) add(variables.GetGlasEDV(i));
        for (TPmxDrawItem *item : page->Itemlist())
            if (auto *data = dynamic_cast<TPmxDIVSKData *>(item)) add(data->Glascode());
    }
    for (int c = 0; c < codes.Count(); ++c) {
        TStringList printPages;
        TStringList screenPages;
        TStringList stickerPages; // not linked
        for (TStringList *list : {&printPages, &screenPages, &stickerPages}) SortUnique(*list);
        for (int p = 0; p < pairs.Count(); ++p) {
            const QString &pair = pairs[p];
            // The id contains no tab, so the last tab is the separator even if a code has one of
            // its own. In "A12", tab, "57" it is at position 3: the left 3 characters are the
            // code, and the id starts at 4.
            const int split = pair.lastIndexOf(tab);
            // Spellings that differ only in case belong to the same glass. Should both spellings
            // be in codes, the second pass finds the same pages again and adds nothing new.
            if (pair.left(split).compare(codes[c], Qt::CaseInsensitive) != 0) continue;
            const QString id = pair.mid(split + 1);
            const TVsk6DesiSeite *page = pages.DesiSeiteFromId(id.toInt());
            if (!page) continue;
            // Pages are split by their side: the two screen kinds, stickers, and everything else
            // as print. A new kind of page would therefore count as print unless it gets a branch
            // here.
            if (IsScreenPage(page->RechtsLinks()))
                screenPages.Add(id);
            else if (page->RechtsLinks() == vsk6DesigAufkleber)
                stickerPages.Add(id);
            else
                printPages.Add(id);
        }
        // Each print page is linked to all screen pages with the code, and then the reverse. With
        // print pages 1 and 2 and screen page 7, pages 1 and 2 get 7, and 7 gets 1 and 2, but 1
        // and 2 are not linked to each other. Links from several codes add up because AddLinks
        // merges.
        AddLinks(Verknuepfung(), printPages, screenPages);
        AddLinks(Verknuepfung(), screenPages, printPages);
    }
}

// ---- register colours

TFrameRegisterfarbe::TFrameRegisterfarbe(const TVsk6AppContext &aContext, int aColorGroup, QWidget *aOwner)
    : QWidget(aOwner), fContext(aContext), fVorgaben(*aContext.Root().EvskVorgaben()), fFarbgruppe(aColorGroup) {
    setObjectName(QStringLiteral("FrameRegisterFarbe_%1").arg(aColorGroup));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(new QLabel(QStringLiteral("Farbgruppe %1").arg(aColorGroup), this), 0, 0);
    PanelRegisterfarbenFarbe1 = SamplePanel(this, "PanelRegisterfarbenFarbe1");
    PanelRegisterfarbenFarbe2 = SamplePanel(this, "PanelRegisterfarbenFarbe2");
    PanelRegisterfarbenFarbeAusgewaehlterEintrag = SamplePanel(this, "PanelRegisterfarbenFarbeAusgewaehlterEintrag");
    PanelRegisterfarbenFarbeHervorgehobenerEintrag =
        SamplePanel(this, "PanelRegisterfarbenFarbeHervorgehobenerEintrag");
    PanelTitelleisteFarbe = SamplePanel(this, "PanelTitelleisteFarbe");
    PanelTitelleisteFarbe->setText(QString());
    // The position in this array ties everything together: the captions, the button names, the
    // index passed to BtnFarbeClick and the entries of fPanelColors. Reordering one means
    // reordering all of them.
    fPanels = {PanelRegisterfarbenFarbe1, PanelRegisterfarbenFarbe2, PanelRegisterfarbenFarbeAusgewaehlterEintrag,
               PanelRegisterfarbenFarbeHervorgehobenerEintrag, PanelTitelleisteFarbe};
    static const char *const captions[] = {"Farbe 1", "Farbe 2", "ausgewählt", "hervorgehoben", "Titelleiste"};
    for (int i = 0; i < 5; ++i) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(QString::fromUtf8(captions[i]), this));
        box->addWidget(fPanels[size_t(i)]);
        // the buttons under each other: the five columns fit the window without scrolling sideways
        auto *buttons = new QVBoxLayout;
        auto *background = new QPushButton(i == 4 ? QStringLiteral("Farbe ändern") : QStringLiteral("Hintergrund"), this);
        background->setObjectName(QLatin1String(kBackgroundButtons[i]));
        buttons->addWidget(background);
        connect(background, &QPushButton::clicked, this,
                jxGuardedSlot(lcApp(), this, [this, i] { BtnFarbeClick(i, false); }));
        // The first four panels get a font button; the title bar at index 4 gets a note on its
        // black value instead.
        if (i < 4) {
            auto *font = Named(new QPushButton(QStringLiteral("Schrift"), this), QLatin1String(kFontButtons[i]));
            buttons->addWidget(font);
            connect(font, &QPushButton::clicked, this,
                    jxGuardedSlot(lcApp(), this, [this, i] { BtnFarbeClick(i, true); }));
        } else {
            box->addWidget(new QLabel(QStringLiteral("(Schwarz = Original)"), this));
        }
        box->addLayout(buttons);
        box->addStretch(1);
        grid->addLayout(box, 1, i);
    }
}

void TFrameRegisterfarbe::ShowPanel(QLabel *aPanel, const TPanelColors &aColors) {
    // Starting from the panel's own palette leaves the other colour roles as they were.
    QPalette palette = aPanel->palette();
    palette.setColor(QPalette::Window, ColorToQColor(aColors.Background));
    palette.setColor(QPalette::WindowText, ColorToQColor(aColors.Text));
    aPanel->setPalette(palette);
}

void TFrameRegisterfarbe::Load() {
    const int g = fFarbgruppe;
    fPanelColors[0] = {fVorgaben.GetRegisterFarbe1Hintergrund(g), fVorgaben.GetRegisterFarbe1Schrift(g)};
    fPanelColors[1] = {fVorgaben.GetRegisterFarbe2Hintergrund(g), fVorgaben.GetRegisterFarbe2Schrift(g)};
    fPanelColors[2] = {fVorgaben.GetRegisterFarbeAusgewaehltHintergrund(g),
                       fVorgaben.GetRegisterFarbeAusgewaehltSchrift(g)};
    fPanelColors[3] = {fVorgaben.GetRegisterFarbeHervorgehobenHintergrund(g),
                       fVorgaben.GetRegisterFarbeHervorgehobenSchrift(g)};
    // The title bar has no font colour in the settings; the 0 only fills the field, and Save
    // leaves it out.
    fPanelColors[4] = {fVorgaben.GetTitelleisteFarbe(g), 0};
    for (size_t i = 0; i < fPanels.size(); ++i) ShowPanel(fPanels[i], fPanelColors[i]);
}

// Writes all nine colours of the group, not just the changed one. Load must therefore have run
// first, or one colour choice would overwrite the other eight with values that never came from the
// document.
void TFrameRegisterfarbe::Save() {
    const int g = fFarbgruppe;
    fVorgaben.SetRegisterFarbe1Hintergrund(g, fPanelColors[0].Background);
    fVorgaben.SetRegisterFarbe1Schrift(g, fPanelColors[0].Text);
    fVorgaben.SetRegisterFarbe2Hintergrund(g, fPanelColors[1].Background);
    fVorgaben.SetRegisterFarbe2Schrift(g, fPanelColors[1].Text);
    fVorgaben.SetRegisterFarbeAusgewaehltHintergrund(g, fPanelColors[2].Background);
    fVorgaben.SetRegisterFarbeAusgewaehltSchrift(g, fPanelColors[2].Text);
    fVorgaben.SetRegisterFarbeHervorgehobenHintergrund(g, fPanelColors[3].Background);
    fVorgaben.SetRegisterFarbeHervorgehobenSchrift(g, fPanelColors[3].Text);
    fVorgaben.SetTitelleisteFarbe(g, fPanelColors[4].Background);
}

void TFrameRegisterfarbe::BtnFarbeClick(int aPanel, bool aFont) {
    // The panel number is checked by at(), which raises on a bad index. Both names below are
    // references into fPanelColors, so assigning target is what Save later picks up.
    TPanelColors &colors = fPanelColors.at(size_t(aPanel));
    TColor &target = aFont ? colors.Text : colors.Background;
    // The dialog works on a copy; the stored colour changes only once OK is certain.
    TColor color = target;
    if (!ChooseEvskColor(this, color)) return;
    target = color;
    for (size_t i = 0; i < fPanels.size(); ++i) ShowPanel(fPanels[i], fPanelColors[i]);
    Save();
    fContext.Changes().Raise(TVsk6Change::Edited);
}

TFrameEvskRegisterfarben::TFrameEvskRegisterfarben(const TVsk6AppContext &aContext, QWidget *aOwner)
    : QWidget(aOwner), fContext(aContext) {
    setObjectName(QStringLiteral("FrameEvskRegisterfarben1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    fContent = new QWidget(scroll);
    new QVBoxLayout(fContent);
    scroll->setWidget(fContent);
    layout->addWidget(scroll);
    CreateFrames();
}

void TFrameEvskRegisterfarben::CreateFrames() {
    // Colour groups count from 1, as the settings expect. The frames belong to fContent as their
    // Qt parent; fFrames merely remembers them for Load.
    for (int g = 1; g <= Tvsk6EvskVorgaben::kFarbgruppenCount; ++g) {
        auto *frame = new TFrameRegisterfarbe(fContext, g, fContent);
        fContent->layout()->addWidget(frame);
        fFrames.push_back(frame);
    }
    // The stretch gathers spare height below the last group, so the frames keep their natural
    // height. The cast holds because the constructor gave fContent a QVBoxLayout before calling
    // this.
    static_cast<QVBoxLayout *>(fContent->layout())->addStretch(1);
}

void TFrameEvskRegisterfarben::Load() {
    for (TFrameRegisterfarbe *frame : fFrames) frame->Load();
}

// ---- layers

namespace {
// The position is the numeric value of Tvsk6DesiPreis, which LoadData and SaveData cast back from
// the index. The names must stay in the order of that enumeration.
const char *const kPriceBoxes[vsk6DesiPreisCount] = {
    "ChkPreisEK",     "ChkPreisEkVersicherung", "ChkPreisVk",        "ChkPreisVkVersicherung",
    "ChkPreisVk90",   "ChkPreisVk105",          "ChkPreisVk115",     "ChkPreisKalkVk",
    "ChkPreisKalkVk90", "ChkPreisKalkVk105",    "ChkPreisKalkVk115"};
} // namespace

TFrameLayerDetailEinstellung::TFrameLayerDetailEinstellung(QWidget *aOwner) : QWidget(aOwner) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    int column = 0;
    // Each call takes the next column, so the order of the calls fixes the layout: 0 to 2 the
    // on-screen languages, 3 to 5 the print languages, from 6 on the prices. SetColumnWidth relies
    // on the same numbering.
    const auto box = [&](const QString &aName) {
        auto *check = Named(new QCheckBox(this), aName);
        check->setFixedWidth(DefaultColumnWidth(column++));
        row->addWidget(check);
        // toggled also fires when the program sets a box, not just on a click, which is why
        // LoadData needs its flag.
        connect(check, &QCheckBox::toggled, this, jxGuardedSlot(lcApp(), this, [this] { DataChange(); }));
        return check;
    };
    for (int s = 0; s < 3; ++s) ChkSichtbarSpracheEvsk[size_t(s)] = box(QStringLiteral("ChkSichtbarSpracheEvsk%1").arg(s + 1));
    for (int s = 0; s < 3; ++s)
        ChkSichtbarSpracheDruck[size_t(s)] = box(QStringLiteral("ChkSichtbarSpracheDruck%1").arg(s + 1));
    for (int p = 0; p < vsk6DesiPreisCount; ++p) ChkPreis[size_t(p)] = box(QLatin1String(kPriceBoxes[p]));
    EdLayerHinweisText = Named(new QLineEdit(this), QStringLiteral("EdLayerHinweisText"));
    EdLayerHinweisText->setMinimumWidth(200);
    row->addWidget(EdLayerHinweisText, 1);
    connect(EdLayerHinweisText, &QLineEdit::textChanged, this, jxGuardedSlot(lcApp(), this, [this] { DataChange(); }));
    SetLayerIndex(0);
}

void TFrameLayerDetailEinstellung::SetLayerIndex(int aValue) {
    // Changes only the number and the caption. The boxes keep showing the previous layer until
    // LoadData is called. The caption sits on the first check box, which thus doubles as the title
    // of the row.
    fLayerIndex = aValue;
    ChkSichtbarSpracheEvsk[0]->setText(QStringLiteral("Layer %1").arg(aValue));
}

void TFrameLayerDetailEinstellung::SetColumnWidth(int aColumn, int aWidth) {
    // Turns the running column into an array and an index: column 4 is the second print box,
    // column 8 the third price box. Nothing checks the range, so aColumn has to be between 0 and 5
    // + vsk6DesiPreisCount.
    QCheckBox *check = aColumn < 3   ? ChkSichtbarSpracheEvsk[size_t(aColumn)]
                       : aColumn < 6 ? ChkSichtbarSpracheDruck[size_t(aColumn - 3)]
                                     : ChkPreis[size_t(aColumn - 6)];
    check->setFixedWidth(aWidth);
}

Tvsk6EvskVorgaben &TFrameLayerDetailEinstellung::EvskVorgaben() const {
    // The settings are handed in after construction, so loading or saving a row before that raises
    // instead of following a null pointer.
    if (!fEvskVorgaben) throw Exception(QStringLiteral("TFrameLayerDetailEinstellung.GetEvskVorgaben -> FEvskVorgaben = NIL"));
    return *fEvskVorgaben;
}

void TFrameLayerDetailEinstellung::LoadData() {
    // Fetched before the flag is set: if the settings are not there yet, the exception leaves
    // fLoading off.
    Tvsk6EvskVorgaben &settings = EvskVorgaben();
    // Filling the controls sends change signals one after another. If SaveData ran on the first of
    // them, it would write the boxes not yet loaded over the settings about to be read.
    fLoading = true;
    for (int s = 1; s <= 3; ++s) {
        ChkSichtbarSpracheEvsk[size_t(s - 1)]->setChecked(settings.GetLayerEnabled(fLayerIndex, s, true));
        ChkSichtbarSpracheDruck[size_t(s - 1)]->setChecked(settings.GetLayerEnabled(fLayerIndex, s, false));
    }
    for (int p = 0; p < vsk6DesiPreisCount; ++p)
        ChkPreis[size_t(p)]->setChecked(settings.GetLayerFuerPreisVisible(fLayerIndex, Tvsk6DesiPreis(p)));
    EdLayerHinweisText->setText(settings.GetLayerHinweisText(fLayerIndex));
    fLoading = false;
}

void TFrameLayerDetailEinstellung::SaveData() {
    if (fLoading) return;
    Tvsk6EvskVorgaben &settings = EvskVorgaben();
    // Compared before the new text is written further down; afterwards both would be equal and a
    // changed hint could no longer be detected.
    const bool hint = EdLayerHinweisText->text() != settings.GetLayerHinweisText(fLayerIndex);
    for (int s = 1; s <= 3; ++s) {
        settings.SetLayerEnabled(fLayerIndex, s, true, ChkSichtbarSpracheEvsk[size_t(s - 1)]->isChecked());
        settings.SetLayerEnabled(fLayerIndex, s, false, ChkSichtbarSpracheDruck[size_t(s - 1)]->isChecked());
    }
    // The whole row is written on each change, whichever box was touched, so the controls must
    // already hold the loaded state of this layer.
    for (int p = 0; p < vsk6DesiPreisCount; ++p)
        settings.SetLayerFuerPreisVisible(fLayerIndex, Tvsk6DesiPreis(p), ChkPreis[size_t(p)]->isChecked());
    settings.SetLayerHinweisText(fLayerIndex, EdLayerHinweisText->text());
    // One signal per save. A new hint text counts as Languages because the layer buttons of the
    // main window show it; all else is an ordinary edit.
    Q_EMIT Saved(hint ? TVsk6Change::Languages : TVsk6Change::Edited);
}

// ---- speed switches

TFrameEvskSpeedschalterDetail::TFrameEvskSpeedschalterDetail(const TVsk6AppContext &aContext, int aSwitchId,
                                                             QWidget *aOwner)
    : QWidget(aOwner), fContext(aContext), fVorgaben(*aContext.Root().EvskVorgaben()), fId(aSwitchId) {
    setObjectName(QStringLiteral("FrameEvskSpeedschalterDetail%1").arg(aSwitchId));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kRowMargin, kRowMargin, kRowMargin, kRowMargin);
    auto *name = new QLabel(QStringLiteral("Schalter %1").arg(aSwitchId), this);
    name->setFixedWidth(kNameColumn);
    row->addWidget(name);
    auto *variantsBox = Column(this, row, kVariantsColumn);
    auto *variantsLayout = new QVBoxLayout(variantsBox);
    variantsLayout->setContentsMargins(0, 0, 0, 0);
    for (int v = 1; v <= 3; ++v) {
        auto *check = Named(new QCheckBox(QStringLiteral("Variante %1").arg(v), variantsBox),
                            QStringLiteral("ChkSpeedSchalterVariante%1Enabled").arg(v));
        variantsLayout->addWidget(check);
        // Despite its name, the handler serves all three variants; v is captured by value, as the
        // loop variable is gone when the signal arrives.
        connect(check, &QCheckBox::toggled, this,
                jxGuardedSlot(lcApp(), this, [this, v] { ChkSpeedSchalterVariante1EnabledClick(v); }));
        ChkSpeedSchalterVarianteEnabled[size_t(v - 1)] = check;
    }
    auto *registerBox = Column(this, row, kRegisterColumn);
    auto *register_ = new QVBoxLayout(registerBox);
    register_->setContentsMargins(0, 0, 0, 0);
    register_->addWidget(new QLabel(QStringLiteral("Register-ID"), registerBox));
    EdRegisterId = Named(new TNumEdit(registerBox), QStringLiteral("EdRegisterId"));
    // Register ids are whole numbers; EdRegisterIdChange reads the field through intvalue.
    EdRegisterId->SetDecimals(0);
    EdRegisterId->setFixedWidth(70);
    register_->addWidget(EdRegisterId);
    register_->addStretch(1);
    connect(EdRegisterId, &QLineEdit::textChanged, this,
            jxGuardedSlot(lcApp(), this, [this] { EdRegisterIdChange(); }));
    for (int s = 1; s <= 3; ++s) {
        auto *pictureBox = Column(this, row, kPictureColumn);
        auto *box = new QVBoxLayout(pictureBox);
        box->setContentsMargins(0, 0, 0, 0);
        auto *image = Named(new QLabel(pictureBox), QStringLiteral("ImageSpeedSchalterSprache%1").arg(s));
        // The fixed height of 32 is also the limit ShowEvskPicture scales to: a picture of the
        // recommended 28 pixels appears unscaled, one of 64 pixels at half size.
        image->setFixedSize(150, 32);
        image->setFrameShape(QFrame::StyledPanel);
        box->addWidget(image);
        auto *buttons = new QHBoxLayout;
        auto *loadButton =
            Named(new QPushButton(s == 1 ? QStringLiteral("laden") : QStringLiteral("Laden"), pictureBox),
                  QStringLiteral("BtnBildLadenSprache%1").arg(s));
        auto *removeButton = Named(new QPushButton(QStringLiteral("entfernen"), pictureBox),
                                   QStringLiteral("BtnBildEntfernenSprache%1").arg(s));
        buttons->addWidget(loadButton);
        buttons->addWidget(removeButton);
        box->addLayout(buttons);
        ImageSpeedSchalterSprache[size_t(s - 1)] = image;
        connect(loadButton, &QPushButton::clicked, this,
                jxGuardedSlot(lcApp(), this, [this, s] { BtnBildLadenSpracheClick(s); }));
        connect(removeButton, &QPushButton::clicked, this,
                jxGuardedSlot(lcApp(), this, [this, s] { BtnBildEntfernenSpracheClick(s); }));
    }
    row->addStretch(1);
}

void TFrameEvskSpeedschalterDetail::LoadFromIni() {
    // Setting the boxes and the number fires the same signals as user input. The flag keeps the
    // handlers from writing the values back and from marking the document as edited just because
    // it was shown.
    fLoading = true;
    for (int v = 1; v <= 3; ++v)
        ChkSpeedSchalterVarianteEnabled[size_t(v - 1)]->setChecked(fVorgaben.GetSpeedSchalterEnabled(fId, v));
    EdRegisterId->SetValue(fVorgaben.GetSpeedSchalterRegisterId(fId));
    for (int s = 1; s <= 3; ++s)
        ShowEvskPicture(ImageSpeedSchalterSprache[size_t(s - 1)], fVorgaben.GetSpeedSchalterBitmap(fId, s));
    fLoading = false;
}

void TFrameEvskSpeedschalterDetail::ChkSpeedSchalterVariante1EnabledClick(int aVariante) {
    if (fLoading) return;
    fVorgaben.SetSpeedSchalterEnabled(fId, aVariante, ChkSpeedSchalterVarianteEnabled[size_t(aVariante - 1)]->isChecked());
    fContext.Changes().Raise(TVsk6Change::Edited);
}

void TFrameEvskSpeedschalterDetail::EdRegisterIdChange() {
    if (fLoading) return;
    // Runs on each change of the text, not on leaving the field: typing 12 into an empty field
    // stores 1 first and then 12, with an Edited each time.
    fVorgaben.SetSpeedSchalterRegisterId(fId, EdRegisterId->intvalue());
    fContext.Changes().Raise(TVsk6Change::Edited);
}

void TFrameEvskSpeedschalterDetail::BtnBildLadenSpracheClick(int aSprache) {
    TPmxBitmap bitmap;
    // Cancel and a missing file return here, and a decoding error raises, so the stored picture is
    // replaced only by one that was read successfully.
    if (!LoadEvskBitmapFromChosenFile(fContext, this, bitmap)) return;
    fVorgaben.SetSpeedSchalterBitmap(fId, aSprache, bitmap);
    // The preview is drawn from the settings and not from the local bitmap, so it shows what the
    // document now holds.
    ShowEvskPicture(ImageSpeedSchalterSprache[size_t(aSprache - 1)], fVorgaben.GetSpeedSchalterBitmap(fId, aSprache));
    fContext.Changes().Raise(TVsk6Change::Edited);
}

void TFrameEvskSpeedschalterDetail::BtnBildEntfernenSpracheClick(int aSprache) {
    // Asked before the picture is overwritten. Removing from a slot that is already empty is then
    // not reported as an edit.
    const bool hadPicture = !fVorgaben.GetSpeedSchalterBitmap(fId, aSprache).Empty();
    fVorgaben.SetSpeedSchalterBitmap(fId, aSprache, TPmxBitmap());
    ShowEvskPicture(ImageSpeedSchalterSprache[size_t(aSprache - 1)], fVorgaben.GetSpeedSchalterBitmap(fId, aSprache));
    if (hadPicture) fContext.Changes().Raise(TVsk6Change::Edited);
}

TFrameEvskSpeedschalter::TFrameEvskSpeedschalter(const TVsk6AppContext &aContext, QWidget *aOwner)
    : QWidget(aOwner), fContext(aContext) {
    setObjectName(QStringLiteral("FrameEvskSpeedschalter1"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Info: Höhe der Bilder sollte 28 Pixel sein."), this));
    // The titles scroll sideways with the rows below them.
    auto *header = new QWidget;
    auto *labels = new QHBoxLayout(header);
    // Leaves room for the two untitled columns, name and variants, and the gaps after them: with a
    // spacing of 6 that is 70 + 100 + 12 = 182 pixels. The row margin is added later as a left
    // inset.
    labels->addSpacing(kNameColumn + kVariantsColumn + 2 * labels->spacing());
    auto *register_ = new QLabel(QStringLiteral("Hauptregister-Nr."), this);
    register_->setFixedWidth(kRegisterColumn);
    labels->addWidget(register_);
    for (int s = 1; s <= 3; ++s) {
        auto *label = new QLabel(QStringLiteral("Bild Sprache %1").arg(s), this);
        label->setFixedWidth(kPictureColumn);
        labels->addWidget(label);
    }
    labels->addStretch(1);
    auto *headerScroll = new QScrollArea(this);
    headerScroll->setFrameShape(QFrame::NoFrame);
    // The bar is hidden but still exists and holds the scroll position; the connection at the end
    // moves it along with the bar of the rows.
    headerScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    headerScroll->setWidgetResizable(true);
    headerScroll->setWidget(header);
    // The height comes from the finished labels, so all of them must be in the layout by now.
    headerScroll->setFixedHeight(header->sizeHint().height());
    layout->addWidget(headerScroll);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    fContent = new QWidget(scroll);
    (new QVBoxLayout(fContent))->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(fContent);
    layout->addWidget(scroll, 1);
    // The rows have to exist before the widths are worked out below, because the minimum width of
    // fContent comes from them.
    CreateSpeedSchalterDetail();
    // Set in by the frame and the rows' margin, and wider by the frame and the
    // vertical scroll bar, so that the titles start over their columns and
    // scroll as far as the rows.
    labels->setContentsMargins(scroll->frameWidth() + kRowMargin, 0, 0, 0);
    header->setMinimumWidth(fContent->minimumSizeHint().width() + 2 * scroll->frameWidth() +
                          scroll->verticalScrollBar()->sizeHint().width());
    // The link runs one way: the rows lead and the titles follow.
    connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, headerScroll->horizontalScrollBar(),
            &QScrollBar::setValue);
}

void TFrameEvskSpeedschalter::CreateSpeedSchalterDetail() {
    // Switch numbers start at 1 and are the ids used in the settings. fContent owns the rows as
    // their Qt parent, and fDetails keeps them in order for LoadFromIni.
    for (int id = 1; id <= Tvsk6EvskVorgaben::kSpeedSchalterCount; ++id) {
        auto *detail = new TFrameEvskSpeedschalterDetail(fContext, id, fContent);
        fContent->layout()->addWidget(detail);
        fDetails.push_back(detail);
    }
}

void TFrameEvskSpeedschalter::LoadFromIni() {
    for (TFrameEvskSpeedschalterDetail *detail : fDetails) detail->LoadFromIni();
}
