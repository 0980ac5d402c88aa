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

void ShowInArea(TFormJXMdiChildVorlage &aForm, bool aNeu) {
    TVsk6MainWindowLink *main = aForm.MainWindow();
    if (!main || !main->MdiArea()) return;
    if (aNeu)
        aForm.ShowInMdiArea(*main->MdiArea());
    else if (QMdiSubWindow *sub = aForm.SubWindow())
        main->MdiArea()->setActiveSubWindow(sub);
}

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
    QObject::connect(aOk, &QPushButton::clicked, &aDialog, &QDialog::accept);
    QObject::connect(aCancel, &QPushButton::clicked, &aDialog, &QDialog::reject);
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
    : QObject(&aDialog), fDialog(aDialog), fWidth{aWidth, QStringLiteral("Breite"), 0, QString()},
      fHeight{aHeight, QStringLiteral("Höhe"), 0, QString()} {
    QObject::disconnect(aOk, &QPushButton::clicked, &aDialog, &QDialog::accept);
    connect(aOk, &QPushButton::clicked, this, jxGuardedSlot(lcApp(), &aDialog, [this] {
                if (const QString refusal = Refusal(); !refusal.isEmpty()) {
                    MsgInfoOwner(&fDialog, refusal);
                    TNumEdit *edit = fWidth.TooLong() ? fWidth.Edit : fHeight.Edit;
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
        side->Shown = side->Edit->text();
    }
}

bool TVsk6PageSizeFields::TSide::Entered() const { return Edit->text() != Shown; }

double TVsk6PageSizeFields::TSide::Value() const { return Entered() ? Edit->value() : Stored; }

bool TVsk6PageSizeFields::TSide::TooLong() const { return Entered() && Edit->value() > kVsk6MaxPageSideCm; }

double TVsk6PageSizeFields::Width() const { return fWidth.Value(); }

double TVsk6PageSizeFields::Height() const { return fHeight.Value(); }

QString TVsk6PageSizeFields::Refusal() const {
    QStringList tooLong;
    for (const TSide *side : {&fWidth, &fHeight})
        if (side->TooLong())
            tooLong << QStringLiteral("die %1 von %2 cm").arg(side->Name, side->Edit->text().trimmed());
    if (tooLong.isEmpty()) return QString();
    QString text = tooLong.join(QStringLiteral(" und ")) +
                   (tooLong.size() > 1 ? QStringLiteral(" sind zu groß.") : QStringLiteral(" ist zu groß."));
    text[0] = text[0].toUpper();
    const QString limit = QString::number(kVsk6MaxPageSideCm);
    return text + QStringLiteral("\r\nEine Seite kann höchstens %1 cm breit und %1 cm hoch sein: größere Seiten "
                                 "lassen sich weder drucken noch als PDF ausgeben.")
                      .arg(limit);
}

void CopyMarkedToClipboard(const TFormJXMdiChildVorlage &aWindow, TCustomVsk6DesiPmxContainerList &aListe) {
    QList<TPmxContainer *> markierte;
    aListe.MarkierteContainerToList(markierte);
    aListe.SaveToClipBoard(&markierte);
    aWindow.RaiseChange(TVsk6Change::Selection);
}

QStringList PageMaterialNames() {
    QStringList namen;
    for (Tvsk6Material m : {emSilikat, emKunststoff, emPolycarbonat, emTrivex}) namen << vsk6MaterialNameFromTyp(m);
    return namen;
}

void RefillCombo(QComboBox *aCombo, const QStringList &aItems) {
    const QSignalBlocker block(aCombo);
    aCombo->clear();
    aCombo->addItems(aItems);
}

void SelectComboText(QComboBox *aCombo, const QString &aText, TComboText aMatch) {
    const QSignalBlocker block(aCombo);
    if (aMatch == TComboText::Exact) {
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
        aCombo->model()->sort(0);
    }
    ComboBoxSetText(aText, aCombo, true);
}

void ColumnsFitTitles(TjxListCustom &aList) {
    TjxListGetColNames names = std::move(aList.OnGetColNames);
    aList.OnGetColNames = [&aList, names](int aIndex, QString &aCaption, int &aWidth, Qt::Alignment &aAlign) {
        if (names) names(aIndex, aCaption, aWidth, aAlign);
        if (aCaption.isEmpty()) return;
        // The header writes a sorted column's title in bold and keeps 10 pixels free.
        QFont bold = aList.font();
        bold.setBold(true);
        aWidth = std::max(aWidth, QFontMetrics(bold).horizontalAdvance(aCaption) + 12);
    };
}

void ColumnsFitContents(QTableView &aTable, const QList<int> &aLeast) {
    for (int column = 0; column < aTable.model()->columnCount(); ++column) {
        aTable.resizeColumnToContents(column);
        if (aTable.columnWidth(column) < aLeast.value(column)) aTable.setColumnWidth(column, aLeast.value(column));
    }
}
