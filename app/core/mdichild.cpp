#include "app/core/mdichild.h"

#include "app/core/appcontext.h"
#include "app/core/logging.h"
#include "app/core/mainwindowlink.h"
#include "board/widgets/designboard.h"
#include "designer/baseobject.h"
#include "designer/containers.h"
#include "designer/reservedwords.h"
#include "designer/variables.h"
#include "foundation/convert.h"
#include "foundation/stringlist.h"
#include "foundation/widgets/eventguard.h"
#include "Pmx/container.h"
#include "Pmx/textitem.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

bool IsDatenfeld1(const QString &aFieldName) {
    return TPmxDrawItem::IsFieldName(aFieldName, jxLng_cPmxDiDatafield1);
}

} // namespace

TFormJXMdiChildVorlage::TFormJXMdiChildVorlage(TVsk6AppContext &aContext, QWidget *aParent)
    : QWidget(aParent), fContext(aContext) {
    PopupVsk6DesiMdiChild = new QMenu(this);
    PopupVsk6DesiMdiChild->setObjectName(QStringLiteral("PopupVsk6DesiMdiChild"));
    MiNeu =
        PopupVsk6DesiMdiChild->addAction(QStringLiteral("Neu"), this, jxGuardedSlot(lcApp(), this, [this] { Neu(); }));
    MiNeu->setObjectName(QStringLiteral("MiNeu"));
    MiAendern = PopupVsk6DesiMdiChild->addAction(QStringLiteral("ändern"), this,
                                                 jxGuardedSlot(lcApp(), this, [this] { Aendern(); }));
    MiAendern->setObjectName(QStringLiteral("MiAendern"));
    MiLoeschen = PopupVsk6DesiMdiChild->addAction(QStringLiteral("löschen"), this,
                                                  jxGuardedSlot(lcApp(), this, [this] { Loeschen(); }));
    MiLoeschen->setObjectName(QStringLiteral("MiLoeschen"));
    connect(PopupVsk6DesiMdiChild, &QMenu::aboutToShow, this,
            jxGuardedSlot(lcApp(), this, [this] { PopupVsk6DesiMdiChildPopup(); }));
    connect(&fContext.Changes(), &TVsk6Changes::Changed, this,
            jxGuardedSlot(lcApp(), this, [this](TVsk6ChangeKinds aKinds) {
                if (!fDestroying) FollowChange(aKinds);
            }));
}

TFormJXMdiChildVorlage::~TFormJXMdiChildVorlage() {
    fDestroying = true;
    // One freed without closing (a program that ends) is announced once it
    // is gone; a change still queued goes with the changes.
    if (fSubWindow && !fGoneAnnounced) {
        TVsk6Changes *changes = &fContext.Changes();
        QMetaObject::invokeMethod(changes, [changes] { changes->Raise(TVsk6Change::Windows); }, Qt::QueuedConnection);
    }
}

bool TFormJXMdiChildVorlage::event(QEvent *aEvent) {
    const bool handled = QWidget::event(aEvent);
    // A close accepted, by whichever closeEvent: the sub-window closes with
    // its form. The change reaches the views when the action that closed it
    // ends (every event is handler work), when the sub-window has left the
    // area's list (QMdiSubWindow::closeEvent).
    if (aEvent->type() == QEvent::Close && aEvent->isAccepted() && fSubWindow &&
        !std::exchange(fGoneAnnounced, true))
        RaiseChange(TVsk6Change::Windows);
    return handled;
}

TVsk6MainWindowLink *TFormJXMdiChildVorlage::MainWindow() const { return fContext.MainWindow(); }

TVsk6DesignerVariablenListe &TFormJXMdiChildVorlage::Variablen() const { return *fContext.Root().VariablenListe(); }

void TFormJXMdiChildVorlage::RaiseChange(TVsk6ChangeKinds aKinds) const { fContext.Changes().Raise(aKinds); }

void TFormJXMdiChildVorlage::RaiseChange(TVsk6ChangeKinds aKinds, const TVsk6Subjects &aSubjects,
                                         const TPmxDesignBoardModel *aDrawnOn) const {
    fContext.Changes().Raise(aKinds, aSubjects, aDrawnOn);
}

QMdiSubWindow *TFormJXMdiChildVorlage::ShowInMdiArea(QMdiArea &aArea) {
    // A size the form set itself wins over its size hint (invalid: none).
    const QSize ownSize = testAttribute(Qt::WA_Resized) ? size() : QSize();
    // The area makes the sub-window: one made apart would be moved into the
    // area, which costs as much as making it.
    fSubWindow = aArea.addSubWindow(this);
    fSubWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(fSubWindow, &QMdiSubWindow::windowStateChanged, this,
            jxGuardedSlot(lcApp(), this, [this](Qt::WindowStates aOld, Qt::WindowStates aNew) {
                if (fDestroying) return;
                if (!(aOld & Qt::WindowActive) && (aNew & Qt::WindowActive)) FormActivate();
            }));
    // The caption follows the form's title.
    connect(this, &QWidget::windowTitleChanged, fSubWindow, jxGuardedSlot(lcApp(), this, [this](const QString &aTitle) {
                fSubWindow->setWindowTitle(aTitle);
                RaiseChange(TVsk6Change::Windows);
            }));
    fSubWindow->resize(fSubWindow->sizeHint());
    fSubWindow->show();
    // The frame around the form is known once the sub-window is laid out.
    if (ownSize.isValid()) fSubWindow->resize(fSubWindow->size() + ownSize - size());
    FitIntoMdiArea(false);
    RaiseChange(TVsk6Change::Windows);
    return fSubWindow;
}

void TFormJXMdiChildVorlage::FitIntoMdiArea(bool aFill) {
    if (!fSubWindow || !fSubWindow->mdiArea() || fSubWindow->isMaximized() || fSubWindow->isMinimized()) return;
    // The whole area: scroll bars shown for the window's own first size go once it fits.
    const QSize area = fSubWindow->mdiArea()->contentsRect().size();
    // An area not laid out yet gives no measure.
    if (area.width() < 200 || area.height() < 150) return;
    if (aFill) {
        fSubWindow->setGeometry(QRect(QPoint(0, 0), area));
        return;
    }
    const int w = std::min(fSubWindow->width(), area.width());
    const int h = std::min(fSubWindow->height(), area.height());
    fSubWindow->resize(w, h);
    // The minimum size may keep it larger than asked.
    const int x = std::clamp(fSubWindow->x(), 0, std::max(0, area.width() - fSubWindow->width()));
    const int y = std::clamp(fSubWindow->y(), 0, std::max(0, area.height() - fSubWindow->height()));
    fSubWindow->move(x, y);
}

void TFormJXMdiChildVorlage::contextMenuEvent(QContextMenuEvent *aEvent) {
    PopupVsk6DesiMdiChild->popup(aEvent->globalPos());
    aEvent->accept();
}

void TFormJXMdiChildVorlage::PopupVsk6DesiMdiChildPopup() {
    Tvsk6DesigerHFButtonSet buttons;
    HfEnabledButtons(buttons);
    MiNeu->setEnabled(buttons.Contains(hfdbNeu));
    MiAendern->setEnabled(buttons.Contains(hfdbAendern));
    MiLoeschen->setEnabled(buttons.Contains(hfdbloeschen));
}

void TFormJXMdiChildVorlage::BoardAboutToBeDrawn(TPmxDesignBoardModel &aBoard) {
    // What the board shows, as a print and a save take it.
    if (auto *container = jx_cast<TCustomVsk6DesiPmxContainer>(aBoard.PmxContainer())) container->RefreshDisplay();
}

void TFormJXMdiChildVorlage::FollowChange(TVsk6ChangeKinds) {
    using C = TVsk6Change;
    const TVsk6ChangeScope &scope = fContext.Changes().Scope();
    const TVsk6ChangeKinds unscoped = scope.Unscoped();
    const bool every = Touches(unscoped, C::Prices) || Touches(unscoped, C::Catalogue) ||
                       Touches(unscoped, C::Drawing) || Touches(unscoped, C::Appearance);
    if (!every && !scope.HasSubjects()) return;
    for (TPMXDesignBoard *board : findChildren<TPMXDesignBoard *>()) {
        TPmxDesignBoardModel &model = board->Model();
        TPmxContainer *container = model.PmxContainer();
        if (!container || (!every && !scope.Names([container] { return DrawnSubjects(*container); }, &model))) continue;
        // Prices, data fields and page variables are brought up to date as the board draws.
        model.RefreshCacheBmp();
    }
}

void TFormJXMdiChildVorlage::BindDesignBoard(TPMXDesignBoard &aBoard) {
    TPmxDesignBoardModel &model = aBoard.Model();
    model.OnGetNewDrawItem = [this](TPmxDesignBoardModel &Sender, std::unique_ptr<TPmxDrawItem> &aItem) {
        if (TVsk6MainWindowLink *main = MainWindow()) aItem = main->GetNewDrawItem(Sender);
    };
    model.OnPropertyValueChanged = [this](TPmxDesignBoardModel &) { RaiseChange(TVsk6Change::Selection); };
    // The board drew its edit itself; the others showing its container follow.
    model.OnDrawItemsEdited = [this](TPmxDesignBoardModel &aBoard) {
        RaiseChange(TVsk6Change::Edited, TVsk6Subjects().Container(aBoard.PmxContainer()), &aBoard);
    };
    model.OnDesignBoardZoomed = [this](TPmxDesignBoardModel &) {
        if (TVsk6MainWindowLink *main = MainWindow()) main->DoMouseZoomUp();
    };
    // The main window moves the docked property window with the active child;
    // the focus moving to the window or the tool panels keeps it on this board.
    model.SetPmxPropertiesExclusiv(true);
    model.OnShowProperty = [this](TPmxDesignBoardModel &) {
        if (TVsk6MainWindowLink *main = MainWindow()) main->ShowPropertyPanel();
    };
    model.OnDrawItemAdditionalStringFieldVorgaben = [this](TPmxDesignBoardModel &, TPmxDrawItem *aItem,
                                                           const QString &aFieldName, TStringList &aVorgaben) {
        PMXDesignBoard1DrawItemAdditionalStringFieldVorgaben(aItem, aFieldName, aVorgaben);
    };
    model.OnDrawItemStringfieldchangeValueBeforePropEd = [this](TPmxDesignBoardModel &, const QString &aFieldName,
                                                                QString &aValue) {
        PMXDesignBoard1DrawItemStringfieldchangeValueBeforePropEd(aFieldName, aValue);
    };
    model.OnDrawItemStringfieldchangeValueAfterPropEd = [this](TPmxDesignBoardModel &, const QString &aFieldName,
                                                               QString &aValue) {
        PMXDesignBoard1DrawItemStringfieldchangeValueAfterPropEd(aFieldName, aValue);
    };
    model.OnDrawItemDataField1Changed = [this](TPmxDesignBoardModel &Sender, TPmxDrawItem *aItem) {
        PMXDesignBoard1DrawItemDataField1Changed(Sender, aItem);
    };
    model.OnRefreshCacheBmp = [this](TPmxDesignBoardModel &aBoard) { BoardAboutToBeDrawn(aBoard); };
}

void TFormJXMdiChildVorlage::PMXDesignBoard1DrawItemDataField1Changed(TPmxDesignBoardModel &Sender,
                                                                      TPmxDrawItem *aItem) {
    if (auto *container = jx_cast<TCustomVsk6DesiPmxContainer>(Sender.PmxContainer()))
        container->RefreshDataField(aItem);
}

void TFormJXMdiChildVorlage::PMXDesignBoard1DrawItemAdditionalStringFieldVorgaben(TPmxDrawItem *aItem,
                                                                                   const QString &aFieldName,
                                                                                   TStringList &aVorgaben) {
    if (!IsDatenfeld1(aFieldName) || !dynamic_cast<TPmxDIText *>(aItem)) return;
    aVorgaben.Clear();
    Variablen().VarNamesToStrings(aVorgaben, false);
    TStringList words;
    TVsk6DesignerVariableReservierteWoerter::StringsToList(words);
    for (int i = 0; i < words.Count(); ++i) aVorgaben.Add(words[i]);
}

void TFormJXMdiChildVorlage::PMXDesignBoard1DrawItemStringfieldchangeValueBeforePropEd(const QString &aFieldName,
                                                                                        QString &aValue) {
    if (!IsDatenfeld1(aFieldName)) return;
    const auto word = TVsk6DesignerVariableReservierteWoerter::TypeFromId(aValue);
    if (word != gdrwNichtDefiniert) {
        aValue = TVsk6DesignerVariableReservierteWoerter::StringFromType(word);
        return;
    }
    const TVsk6DesignerVariable *variable = Variablen().VariableById(SafeStrToInt(aValue));
    aValue = variable ? variable->VarName() : QString();
}

void TFormJXMdiChildVorlage::PMXDesignBoard1DrawItemStringfieldchangeValueAfterPropEd(const QString &aFieldName,
                                                                                       QString &aValue) {
    if (!IsDatenfeld1(aFieldName)) return;
    const auto word = TVsk6DesignerVariableReservierteWoerter::TypeFromString(aValue);
    if (word != gdrwNichtDefiniert) {
        aValue = TVsk6DesignerVariableReservierteWoerter::IdFromType(word);
        return;
    }
    aValue = QString::number(Variablen().IdByVarname(aValue));
}
