/*
 * Carries the shared mechanics of the page windows and their dialogs: placing a window in the MDI
 * area, building button rows, filling combo boxes and sizing columns, mostly as free functions
 * without state of their own. TVsk6PageSizeFields is the stateful piece and remembers, per side,
 * the stored number and the text shown for it. A dialog makes its OK button first, hands it to
 * that class, calls Load, then ShowTemplateSize where a template applies, and reads Width and
 * Height once accepted. Load has to come first because it writes the edits directly and takes
 * their text as the untouched state.
 */
#include "app/pages/windowhelpers.h"

#include "app/core/logging.h"
#include "app/core/mdichild.h"
#include "designer/containers.h"
#include "designer/pages.h"
#include "foundation/notifier.h"

#include "foundation/widgets/controlhelpers.h"
#include "foundation/widgets/eventguard.h"
#include "foundation/widgets/listcustom.h"
#include "foundation/widgets/numedit.h"

#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// Does nothing without a main window or area; an open form that has no subwindow is left as it is.
void ShowInArea(TFormJXMdiChildVorlage &aForm, bool aNeu) {
    TVsk6MainWindowLink *main = aForm.MainWindow();
    if (!main || !main->MdiArea()) return;
    if (aNeu)
        aForm.ShowInMdiArea(*main->MdiArea());
    else if (QMdiSubWindow *sub = aForm.SubWindow())
        main->MdiArea()->setActiveSubWindow(sub);
}

// The holder must not have a layout yet, since the new one installs itself on it; adding the
// content also makes it the holder's child.
QVBoxLayout *FillWith(QWidget &aHolder, QWidget *aContent) {
    auto *layout = new QVBoxLayout(&aHolder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aContent);
    return layout;
}

QHBoxLayout *OkCancelRow(QDialog &aDialog, QPushButton *&aOk, QPushButton *&aCancel) {
    aOk = new QPushButton(QStringLiteral("OK"), &aDialog);
    aOk->setObjectName(QStringLiteral("BtnOK"));
    aOk->setDefault(true);
    aCancel = new QPushButton(QStringLiteral("Abbrechen"), &aDialog);
    aCancel->setObjectName(QStringLiteral("BtnCancel"));
    // TVsk6PageSizeFields disconnects exactly this signal and slot pair, so a lambda here would
    // escape it and OK would close the dialog unchecked.
    QObject::connect(aOk, &QPushButton::clicked, &aDialog, &QDialog::accept);
    QObject::connect(aCancel, &QPushButton::clicked, &aDialog, &QDialog::reject);
    // Has no parent yet: the caller must add the row to the dialog's own layout.
    auto *layout = new QHBoxLayout;
    layout->addStretch();
    layout->addWidget(aOk);
    layout->addWidget(aCancel);
    return layout;
}

QHBoxLayout *OkCancelRow(QDialog &aDialog) {
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    return OkCancelRow(aDialog, ok, cancel);
}

TVsk6PageSizeFields::TVsk6PageSizeFields(QDialog &aDialog, QPushButton *aOk, TNumEdit *aWidth, TNumEdit *aHeight)
    : QObject(&aDialog), fDialog(aDialog), fWidth(aWidth, QStringLiteral("Breite")),
      fHeight(aHeight, QStringLiteral("Höhe")) {
    // The direct accept has to go first, or the dialog would close whatever the check says.
    QObject::disconnect(aOk, &QPushButton::clicked, &aDialog, &QDialog::accept);
    connect(aOk, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), &aDialog, [this] {
                if (const QString refusal = Refusal(); !refusal.isEmpty()) {
                    MsgErrorOwner(&fDialog, refusal);
                    // A refusal means at least one side does not fit, so when the width does, the
                    // height is the one at fault.
                    TNumEdit *edit = fWidth.Entry() != TVsk6PageSide::Fits ? fWidth.Edit : fHeight.Edit;
                    edit->setFocus(Qt::OtherFocusReason);
                    edit->selectAll();
                    return;
                }
                fDialog.accept();
            }));
}

void TVsk6PageSizeFields::Load(double aWidth, double aHeight) {
    for (auto [side, value] : {std::pair{&fWidth, aWidth}, std::pair{&fHeight, aHeight}}) {
        side->Stored = value;
        side->Edit->SetValue(value);
        // Read back from the edit to catch its rounding: if 21.046 is shown as 21.05, Value still
        // gives 21.046 until the text differs from "21.05".
        side->Shown = side->Edit->text();
    }
}

void TVsk6PageSizeFields::ShowTemplateSize(std::optional<QSizeF> aSize) {
    const bool shown = fTemplateSize;
    fTemplateSize = aSize.has_value();
    for (auto [side, value] : {std::pair{&fWidth, aSize ? aSize->width() : 0.0},
                               std::pair{&fHeight, aSize ? aSize->height() : 0.0}}) {
        if (aSize) {
            // Saved only on the change from own to template size; with a second template in a row,
            // the first one's size would otherwise replace the page's own text.
            if (!shown) side->Own = side->Edit->text();
            side->Edit->SetValue(value);
        } else if (shown) {
            // Restored as text, not as a number, so an untouched side equals Shown again and an
            // unfinished entry survives.
            side->Edit->setText(side->Own);
        }
        side->Edit->setReadOnly(fTemplateSize);
        // read-only on the window's colour, as a text that is only shown
        const QColor shownOnly = side->Edit->palette().color(QPalette::Window);
        side->Edit->SetNormalfarbe(fTemplateSize ? shownOnly : side->Normal);
        side->Edit->SetFehlerfarbe(fTemplateSize ? shownOnly : side->Error);
    }
}

TVsk6PageSizeFields::TSide::TSide(TNumEdit *aEdit, const QString &aName)
    : Edit(aEdit), Name(aName), Normal(aEdit->Normalfarbe()), Error(aEdit->Fehlerfarbe()) {}

// Compares texts, so typing the shown text again counts as untouched.
bool TVsk6PageSizeFields::TSide::Entered() const { return Edit->text() != Shown; }

double TVsk6PageSizeFields::TSide::Value() const { return Entered() ? Edit->value() : Stored; }

// An untouched side fits even if its stored value is out of range, so old sizes do not block OK.
TVsk6PageSide TVsk6PageSizeFields::TSide::Entry() const {
    return Entered() && !Edit->isReadOnly() ? Vsk6PageSide(Edit->value()) : TVsk6PageSide::Fits;
}

double TVsk6PageSizeFields::Width() const { return fWidth.Value(); }

double TVsk6PageSizeFields::Height() const { return fHeight.Value(); }

// Groups the sides by fault so that two with the same fault share one sentence. With width "0" and
// an empty height the first line reads "Die Höhe fehlt, die Breite von 0 cm ist zu klein."
QString TVsk6PageSizeFields::Refusal() const {
    // the sides refused, by what is wrong with them
    QStringList missing, tooShort, tooLong;
    for (const TSide *side : {&fWidth, &fHeight}) {
        const QString text = side->Edit->text().trimmed();
        const QString named = QStringLiteral("die %1 von %2 cm").arg(side->Name, text);
        switch (side->Entry()) {
        case TVsk6PageSide::Fits: break;
        case TVsk6PageSide::TooShort:
            // TooShort also covers text that is no number; a digit tells "0", which is too small,
            // from an empty field, which is missing.
            if (std::ranges::any_of(text, [](QChar c) { return c.isDigit(); }))
                tooShort << named;
            else
                missing << QStringLiteral("die ") + side->Name;
            break;
        case TVsk6PageSide::TooLong: tooLong << named; break;
        }
    }
    QStringList sentences;
    const auto say = [&sentences](const QStringList &aSides, const QString &aOne, const QString &aMore) {
        if (!aSides.isEmpty()) sentences << aSides.join(QStringLiteral(" und ")) + (aSides.size() > 1 ? aMore : aOne);
    };
    say(missing, QStringLiteral(" fehlt"), QStringLiteral(" fehlen"));
    say(tooShort, QStringLiteral(" ist zu klein"), QStringLiteral(" sind zu klein"));
    say(tooLong, QStringLiteral(" ist zu groß"), QStringLiteral(" sind zu groß"));
    // Leaving here also guarantees that text[0] below exists.
    if (sentences.isEmpty()) return QString();
    QString text = sentences.join(QStringLiteral(", ")) + QLatin1Char('.');
    text[0] = text[0].toUpper();
    if (!missing.isEmpty() || !tooShort.isEmpty())
        text += QStringLiteral("\r\nEine Seite muss breiter und höher als 0 cm sein.");
    if (!tooLong.isEmpty()) {
        const QString limit = QString::number(kVsk6MaxPageSideCm);
        text += QStringLiteral("\r\nEine Seite kann höchstens %1 cm breit und %1 cm hoch sein: größere Seiten "
                               "lassen sich weder drucken noch als PDF ausgeben.")
                    .arg(limit);
    }
    return text;
}

void CopyMarkedToClipboard(const TFormJXMdiChildVorlage &aWindow, TCustomVsk6DesiPmxContainerList &aListe) {
    QList<TPmxContainer *> markierte;
    aListe.MarkierteContainerToList(markierte);
    aListe.SaveToClipBoard(&markierte);
    // Raised after the clipboard is filled, so that whoever follows the change finds the new
    // content.
    aWindow.RaiseChange(TVsk6Change::Selection);
}

QStringList PageMaterialNames() {
    QStringList namen;
    // Repeats the members of kPageMaterials by hand; a material added there must be added here
    // too.
    for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) namen << vsk6MaterialNameFromTyp(m);
    return namen;
}

void RefillCombo(QComboBox *aCombo, const QStringList &aItems) {
    // Clearing and adding both move the current index, which would otherwise signal a choice the
    // user never made.
    const QSignalBlocker block(aCombo);
    aCombo->clear();
    aCombo->addItems(aItems);
}

void SelectComboText(QComboBox *aCombo, const QString &aText, TComboText aMatch) {
    const QSignalBlocker block(aCombo);
    if (aMatch == TComboText::Exact) {
        // MatchFixedString alone ignores letter case; with the second flag "abc" does not match
        // "ABC" and is appended.
        int index = aCombo->findText(aText, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        if (index < 0) {
            aCombo->addItem(aText);
            index = aCombo->count() - 1;
        }
        aCombo->setCurrentIndex(index);
        return;
    }
    if (aMatch == TComboText::Sorted && aCombo->findText(aText, Qt::MatchFixedString) < 0) {
        aCombo->addItem(aText);
        // Sorts the whole list, not just the new text, so any other order of the items is lost.
        aCombo->model()->sort(0);
    }
    ComboBoxSetText(aText, aCombo, true);
}

void ColumnsFitTitles(TjxListCustom &aList) {
    // The existing callback is wrapped, not replaced; assigning OnGetColNames later drops the
    // widening.
    TjxListGetColNames names = std::move(aList.OnGetColNames);
    aList.OnGetColNames = [&aList, names](int aIndex, QString &aCaption, int &aWidth, Qt::Alignment &aAlign) {
        if (names) names(aIndex, aCaption, aWidth, aAlign);
        if (aCaption.isEmpty()) return;
        // The header writes a sorted column's title in bold and keeps 10 pixels free.
        QFont bold = aList.font();
        bold.setBold(true);
        // Only ever widens: a bold title of 80 pixels needs 92, so a width of 60 becomes 92 while
        // 120 stays.
        aWidth = std::max(aWidth, QFontMetrics(bold).horizontalAdvance(aCaption) + 12);
    };
}

// The table must already have its model.
void ColumnsFitContents(QTableView &aTable, const QList<int> &aLeast) {
    for (int column = 0; column < aTable.model()->columnCount(); ++column) {
        aTable.resizeColumnToContents(column);
        // Checked after the resize, which would overwrite it; value() gives 0 past the end of
        // aLeast, so a short list simply sets no minimum for the remaining columns.
        if (aTable.columnWidth(column) < aLeast.value(column)) aTable.setColumnWidth(column, aLeast.value(column));
    }
}
