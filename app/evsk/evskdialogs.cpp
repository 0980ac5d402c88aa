/*
 * Runs the price list's modal dialogs and hands their results back to the caller. Each static
 * Execute builds a form, runs it and copies the controls out after OK, so Cancel leaves the
 * caller's object as it was. The picture helpers form a chain: choose a file, decode it under a
 * size limit, put it into a bitmap, show it scaled in a label. The page chooser keeps its pages
 * and their marks in two vectors with the same index, and its list reads both through callbacks.
 * Column titles and cells come from two free functions that other page lists can share.
 */
#include "app/evsk/evskdialogs.h"

#include "app/core/appcontext.h"
#include "app/dialogs/dialoghelpers.h"
#include "app/pages/pagelistwindow.h"
#include "app/pages/windowhelpers.h"
#include "designer/baseobject.h"
#include "designer/evskregisters.h"
#include "designer/pages.h"
#include "foundation/imagedecode.h"
#include "foundation/notifier.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/listgd.h"
#include "foundation/widgets/modalform.h"
#include "Pmx/picture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool ChooseEvskColor(QWidget *aOwner, TColor &aColor) {
    TModalForm<QColorDialog> dialog(ColorToQColor(aColor), aOwner);
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    // aColor is assigned only after this test, so a cancelled dialog leaves the caller's colour
    // alone and the return value tells whether there is anything to store.
    if (dialog.Exec() != QDialog::Accepted) return false;
    aColor = QColorToColor(dialog->currentColor());
    return true;
}

bool ChooseEvskPictureFile(const TVsk6AppContext &aContext, QWidget *aOwner, QString &aFileName) {
    const TVsk6FileDialogSpec spec{QStringLiteral("Bild laden"),
                                   QStringLiteral("Bilder|*.bmp;*.png;*.jpg;*.jpeg|Alle Dateien|*.*"), QString()};
    return aContext.FileChooser().OpenFile(aOwner, spec, aFileName);
}

QImage ReadEvskPicture(const QString &aFileName) {
    TImageDecodeLimit limit;
    // Megabytes become bytes by the shift: 256 << 20 is 268435456. The cast comes first so that
    // the shift runs in 64 bits; as an int, a limit of 2048 would already overflow.
    limit.Bytes = qint64(kEvskPictureAllocationLimitMb) << 20;
    TDecodedImage decoded = DecodeImage(ReadPictureFile(aFileName), limit);
    // A null image is how a failed decode shows up here. The message names the file without its
    // folder and appends the decoder's own error text.
    if (decoded.Image.isNull())
        throw EReadError(QStringLiteral("Das Bild \"%1\" kann nicht geladen werden: %2")
                             .arg(QFileInfo(aFileName).fileName(), decoded.Error));
    // A member of a local variable is not moved implicitly on return, hence the explicit move.
    return std::move(decoded.Image);
}

bool LoadEvskBitmapFromChosenFile(const TVsk6AppContext &aContext, QWidget *aOwner, TPmxRasterPicture &aBitmap) {
    QString fileName;
    // Cancel and a name without an existing file both end quietly with False. A file that exists
    // but cannot be decoded raises in ReadEvskPicture, before SetImage runs, so the old picture
    // survives that as well.
    if (!ChooseEvskPictureFile(aContext, aOwner, fileName) || !QFileInfo::exists(fileName)) return false;
    aBitmap.SetImage(ReadEvskPicture(fileName));
    return true;
}

void ShowEvskPicture(QWidget *aLabel, const TPmxRasterPicture &aBitmap) {
    // The parameter is a plain QWidget, so the label is found by a cast; a null pointer or another
    // kind of widget is ignored.
    auto *label = qobject_cast<QLabel *>(aLabel);
    if (!label) return;
    // An empty bitmap clears the label, which is how a removed picture disappears from the window.
    if (aBitmap.Image().isNull()) {
        label->setPixmap(QPixmap());
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(aBitmap.Image());
    // The floor of 16 pixels keeps a label that has hardly any height yet from shrinking the
    // picture to nothing. Only larger pictures are scaled, with their proportions kept: 100 x 64
    // in a label 32 high becomes 50 x 32, while one 28 high stays as it is.
    const int height = std::max(label->height(), 16);
    if (pixmap.height() > height) pixmap = pixmap.scaledToHeight(height, Qt::SmoothTransformation);
    label->setPixmap(pixmap);
}

// ---- main register

TFormDesiEvskHauptRegisterEingabe::TFormDesiEvskHauptRegisterEingabe(QWidget *aOwner) : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormDesiEvskHauptRegisterEingabe"));
    setWindowTitle(QStringLiteral("Hauptregister - Eingabe"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    EdSprache1 = Named(new QLineEdit(this), "EdSprache1");
    EdSprache2 = Named(new QLineEdit(this), "EdSprache2");
    EdSprache3 = Named(new QLineEdit(this), "EdSprache3");
    form->addRow(QStringLiteral("Sprache 1"), EdSprache1);
    form->addRow(QStringLiteral("Sprache 2"), EdSprache2);
    form->addRow(QStringLiteral("Sprache 3"), EdSprache3);
    ChkInAlleSeitenAnzeigen =
        Named(new QCheckBox(QStringLiteral("In \"alle Seiten\" anzeigen"), this), "ChkInAlleSeitenAnzeigen");
    form->addRow(QString(), ChkInAlleSeitenAnzeigen);
    CbFarbgruppe = Named(new QComboBox(this), "CbFarbgruppe");
    // The entries are the group numbers themselves. LoadValues and StoreValues go by this text and
    // not by the index, which is one lower than the number.
    for (int i = 1; i <= 10; ++i) CbFarbgruppe->addItem(QString::number(i));
    form->addRow(QStringLiteral("Farbgruppe"), CbFarbgruppe);
    ChkEvskVariante1 = Named(new QCheckBox(QStringLiteral("Variante 1"), this), "ChkEvskVariante1");
    ChkEvskVariante2 = Named(new QCheckBox(QStringLiteral("Variante 2"), this), "ChkEvskVariante2");
    ChkEvskVariante3 = Named(new QCheckBox(QStringLiteral("Variante 3"), this), "ChkEvskVariante3");
    form->addRow(QString(), ChkEvskVariante1);
    form->addRow(QString(), ChkEvskVariante2);
    form->addRow(QString(), ChkEvskVariante3);
    layout->addLayout(form);
    layout->addLayout(OkCancelRow(*this));
    EdSprache1->setMinimumWidth(300);
}

void TFormDesiEvskHauptRegisterEingabe::LoadValues(const TValues &aWerte) {
    EdSprache1->setText(aWerte.Sprache1);
    EdSprache2->setText(aWerte.Sprache2);
    EdSprache3->setText(aWerte.Sprache3);
    ChkInAlleSeitenAnzeigen->setChecked(aWerte.InAlleSeitenAnzeigen);
    // Exact matters because the entries share digits: group 1 must not end up on "10". A number
    // outside 1 to 10 has no entry to match.
    SelectComboText(CbFarbgruppe, QString::number(aWerte.Farbgruppe), TComboText::Exact);
    ChkEvskVariante1->setChecked(aWerte.Variante1);
    ChkEvskVariante2->setChecked(aWerte.Variante2);
    ChkEvskVariante3->setChecked(aWerte.Variante3);
}

TFormDesiEvskHauptRegisterEingabe::TValues TFormDesiEvskHauptRegisterEingabe::StoreValues() const {
    TValues werte;
    werte.Sprache1 = EdSprache1->text();
    werte.Sprache2 = EdSprache2->text();
    werte.Sprache3 = EdSprache3->text();
    werte.InAlleSeitenAnzeigen = ChkInAlleSeitenAnzeigen->isChecked();
    werte.Farbgruppe = CbFarbgruppe->currentText().trimmed().toInt(); // 0 when empty
    werte.Variante1 = ChkEvskVariante1->isChecked();
    werte.Variante2 = ChkEvskVariante2->isChecked();
    werte.Variante3 = ChkEvskVariante3->isChecked();
    return werte;
}

bool TFormDesiEvskHauptRegisterEingabe::Execute(TValues &aWerte) {
    TModalForm<TFormDesiEvskHauptRegisterEingabe> form;
    form->LoadValues(aWerte);
    if (form.Exec() != QDialog::Accepted) return false;
    // All fields are replaced together from the controls, so a new field in TValues needs a line
    // in both LoadValues and StoreValues, or it falls back to its default on OK.
    aWerte = form->StoreValues();
    return true;
}

// ---- sub-register

TFormDesiEvskUnterRegisterEingabe::TFormDesiEvskUnterRegisterEingabe(TVsk6AppContext &aContext, QWidget *aOwner)
    : QDialog(aOwner), fSeitenliste(*aContext.Root().Seitenliste()) {
    setObjectName(QStringLiteral("FormDesiEvskUnterRegisterEingabe"));
    setWindowTitle(QStringLiteral("Unterregister - Eingabe"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("Registerbzeichnung"), this);
    auto *form = new QFormLayout(group);
    // Pointers to the three members let one loop create the editors and still fill the named
    // fields; index 0 belongs to language 1.
    QPlainTextEdit **memos[] = {&MemoSprache1, &MemoSprache2, &MemoSprache3};
    for (int i = 0; i < 3; ++i) {
        auto *memo = new QPlainTextEdit(group);
        memo->setObjectName(QStringLiteral("MemoSprache%1").arg(i + 1));
        // Without wrapping, the line breaks on screen are exactly those in the caption, so the
        // user sees where the register text breaks.
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setFixedHeight(60);
        form->addRow(QStringLiteral("Sprache %1").arg(i + 1), memo);
        *memos[i] = memo;
    }
    layout->addWidget(group);
    auto *seite = new QFormLayout;
    CbDesiSeite = Named(new QComboBox(this), "CbDesiSeite");
    seite->addRow(QStringLiteral("Seite"), CbDesiSeite);
    layout->addLayout(seite);
    layout->addLayout(OkCancelRow(*this));
    resize(420, height());
}

void TFormDesiEvskUnterRegisterEingabe::LoadFrom(const TVsk6EvskUnterregister &aUnterregister) {
    MemoSprache1->setPlainText(aUnterregister.GetBezeichnung(1));
    MemoSprache2->setPlainText(aUnterregister.GetBezeichnung(2));
    MemoSprache3->setPlainText(aUnterregister.GetBezeichnung(3));
    TStringList names;
    fSeitenliste.SeitenNamenToStrings(names, false);
    // Emptying the box first lets LoadFrom run again without doubling the page names. The names
    // must be in the box before the register's page can be selected below.
    CbDesiSeite->clear();
    CbDesiSeite->addItems(names.ToStringList());
    SelectComboText(CbDesiSeite, aUnterregister.DesiSeiteName(), TComboText::Exact);
}

void TFormDesiEvskUnterRegisterEingabe::StoreTo(TVsk6EvskUnterregister &aUnterregister) const {
    // The captions keep CR LF line ends.
    const auto text = [](const QPlainTextEdit *aMemo) {
        // The editor returns a bare LF for each line break, so "A", LF, "B" grows from three
        // characters to four. Loading turns a CR LF back into one break, so repeated editing does
        // not pile up CRs.
        return aMemo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    };
    aUnterregister.SetBezeichnung(1, text(MemoSprache1));
    aUnterregister.SetBezeichnung(2, text(MemoSprache2));
    aUnterregister.SetBezeichnung(3, text(MemoSprache3));
    // The sub-register refers to its page by name, not by id; the text shown in the box is what
    // gets stored.
    aUnterregister.SetDesiSeiteName(CbDesiSeite->currentText());
}

bool TFormDesiEvskUnterRegisterEingabe::Execute(TVsk6AppContext &aContext, TVsk6EvskUnterregister &aUnterregister) {
    TModalForm<TFormDesiEvskUnterRegisterEingabe> form(aContext);
    form->LoadFrom(aUnterregister);
    if (form.Exec() != QDialog::Accepted) return false;
    // The register is edited in place, and this is the first write to it; until OK the changes
    // live only in the controls.
    form->StoreTo(aUnterregister);
    return true;
}

// ---- page chooser

void EvskPageColumn(int aDataIndex, QString &aCaption, int &aWidth, bool aMitVorlage) {
    static const char *const names[] = {"Blatt", "Seite", "Seitenzusatz", "R/L", "Name", "Seitenvorlage",
                                        "Technische Zeichnung"};
    // aDataIndex counts from 1, so 1 gives "Blatt" and 5 "Name". Without the template columns, 6
    // and 7 get an empty caption, though a width is still set for them.
    const int count = aMitVorlage ? 7 : 5;
    aCaption = aDataIndex >= 1 && aDataIndex <= count ? QString::fromUtf8(names[aDataIndex - 1]) : QString();
    aWidth = aDataIndex == 5 ? 300 : (aDataIndex >= 6 ? 150 : 80);
}

QString EvskPageCell(const TVsk6DesiSeite *aSeite, int aCol, int aRow) {
    if (!aSeite) return QString();
    // aCol counts from 0, one less than the index in EvskPageColumn: column 4 here is the name,
    // whose title has index 5. A new column has to be added in both functions.
    switch (aCol) {
    case 0: return BlattTextFromIndex(aRow);
    case 1: return aSeite->Seitennummer();
    case 2: return aSeite->SeitennummerZusatz();
    case 3: return aSeite->RechtsLinksListViewStr();
    case 4: return aSeite->ContainerName();
    case 5: return aSeite->SeitenVorlagenName();
    case 6: return aSeite->BildTechnischeZeichnungName();
    default: return QString();
    }
}

TFormSeitennamenAuswaehlen::TFormSeitennamenAuswaehlen(TVsk6AppContext &aContext, QWidget *aOwner)
    : QDialog(aOwner) {
    setObjectName(QStringLiteral("FormSeitennamenAuswaehlen"));
    setWindowTitle(QStringLiteral("Seiten auswählen"));
    resize(900, 500);
    auto *layout = new QVBoxLayout(this);
    ListSeiten = Named(new TjxListGd(this), "ListSeiten");
    ListSeiten->SetMultiselect(true);
    // Row numbers index fSeiten and fMarks directly, so the list must keep the order of fSeiten.
    ListSeiten->SetSortEnabled(false);
    layout->addWidget(ListSeiten, 1);
    layout->addLayout(OkCancelRow(*this));

    aContext.Root().Seitenliste()->SeitenToList(fSeiten, true, true, true);
    // One mark per page, all off at the start. The size has to follow fSeiten, since StoreTo reads
    // fMarks for each page without a range check.
    fMarks.assign(fSeiten.size(), false);
    ListSeiten->OnGetItemCount = [this](int &aCount) { aCount = int(fSeiten.size()); };
    ListSeiten->OnGetColNames = [](int aIndex, QString &aCaption, int &aWidth, Qt::Alignment &) {
        EvskPageColumn(aIndex, aCaption, aWidth, true);
    };
    ColumnsFitTitles(*ListSeiten);
    ListSeiten->OnGetItemData = [this](QString &aText, TjxListDataType &aType, int aCol, int aRow) {
        aType = cdtString;
        if (aRow >= 0 && aRow < int(fSeiten.size())) aText = EvskPageCell(fSeiten[size_t(aRow)], aCol, aRow);
    };
    // One callback serves both directions: with aSet the list reports a changed selection and the
    // mark is stored, otherwise the list asks and gets the mark back. The selection therefore
    // lives in fMarks.
    ListSeiten->Onselected = [this](bool &aSelected, int aRow, bool aSet) {
        if (aRow < 0 || aRow >= int(fMarks.size())) return;
        if (aSet)
            fMarks[size_t(aRow)] = aSelected;
        else
            aSelected = fMarks[size_t(aRow)];
    };
    ListSeiten->ItemCount();
}

void TFormSeitennamenAuswaehlen::SetMarked(int aRow, bool aMarked) {
    if (aRow >= 0 && aRow < int(fMarks.size())) fMarks[size_t(aRow)] = aMarked;
    // The mark was changed behind the list's back, so it is repainted to show it.
    ListSeiten->update();
}

void TFormSeitennamenAuswaehlen::StoreTo(TStringList &aStrings) const {
    // Clearing first means that OK without a mark returns an empty list, not the caller's old
    // strings.
    aStrings.Clear();
    for (size_t row = 0; row < fSeiten.size(); ++row)
        if (fMarks[row]) aStrings.Add(fSeiten[row]->ContainerName());
}

bool TFormSeitennamenAuswaehlen::Execute(TVsk6AppContext &aContext, TStringList &aStrings) {
    TModalForm<TFormSeitennamenAuswaehlen> form(aContext);
    if (form.Exec() != QDialog::Accepted) return false;
    form->StoreTo(aStrings);
    return true;
}
