#pragma once
// The tool panels that set how the boards show and what a click on a board
// does: the display switches ("PanelVerbindungen"), the element buttons
// ("PanelPmxObjekteNeu"), the selection types ("PanelVskObjekteMarkieren")
// and the layers ("PanelLayer"). A switch the user changes is reported with
// Changed(); the main window then passes the switches to every board.

#include "app/shell/toolpanel.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class QAbstractButton;
class QToolButton;
class TPmxContainer;
class TPmxDesignBoardModel;
class TPmxDrawItem;
class TPmxDrawItemSetClass;
class TVsk6DesignerBaseObject;

// A kind of item with its button.
struct TVsk6ItemKind {
    const char *Name, *Caption, *Hint, *ClassName;
};

// "PanelVerbindungen": which connections show, guide lines, ruler, snapping
// and the page's edge; the main window adds "Fehlerhaftes auswählen".
class TVsk6ConnectionPanel : public TVsk6ToolPanel {
    Q_OBJECT
public:
    explicit TVsk6ConnectionPanel(QWidget *aParent);
    void ApplyTo(TPmxDesignBoardModel &aBoard) const;
    // Whether the board shows or does anything otherwise than the switches say.
    bool DiffersFrom(const TPmxDesignBoardModel &aBoard) const;

Q_SIGNALS:
    void Changed();

private:
    // The switches as the board takes them.
    struct TSwitches {
        bool Ruler, Helplines, Snap;
        int Amount;
        bool Root;
        int Destination, Origin;
        bool Clip;
        bool operator==(const TSwitches &) const = default;
    };
    TSwitches Switches() const;

    QToolButton *fSbVerbAus, *fSbVerbAlle, *fSbVerbMarkiert, *fSbZiel1, *fSbZielAlle, *fSbQuelle1, *fSbQuelleAlle,
        *fSbLetztes, *fSbSicht, *fSbLineal, *fSbAnHilfslin, *fSbRand;
};

// "PanelPmxObjekteNeu": the pointer "Def." and one button per kind of item
// the next click on a board makes. Kinds whose classes are not registered
// are shown unavailable.
class TVsk6ElementPanel : public TVsk6ToolPanel {
    Q_OBJECT
public:
    explicit TVsk6ElementPanel(QWidget *aParent);
    // The element buttons after "Def.", in their order.
    static std::span<const TVsk6ItemKind> Kinds();
    // The item of the pressed button for the board (nullptr: the pointer);
    // the pointer is pressed again.
    std::unique_ptr<TPmxDrawItem> TakeNewDrawItem(TPmxDesignBoardModel &aBoard);

private:
    QToolButton *fSbDef;
    std::vector<QToolButton *> fButtons; // one per kind
};

// "PanelVskObjekteMarkieren": "Alle", or the kinds of item a click on a
// board may select.
class TVsk6SelectionTypePanel : public TVsk6ToolPanel {
    Q_OBJECT
public:
    explicit TVsk6SelectionTypePanel(QWidget *aParent);
    static std::span<const TVsk6ItemKind> Kinds();
    void ApplyTo(TPmxDrawItemSetClass &aTypes) const;

Q_SIGNALS:
    void Changed();

private:
    // "Alle" pressed releases the kinds; a kind pressed releases "Alle".
    void Click(QAbstractButton *aSender);

    QToolButton *fSbMarkAlle;
    std::vector<QToolButton *> fButtons; // one per kind
};

// "PanelLayer": the 17 layers, red marks for the hidden ones, all layers, and
// the layer presets of the three languages and the three print versions.
class TVsk6LayerPanel : public TVsk6ToolPanel {
    Q_OBJECT
public:
    // The document's settings give the presets and the hints; the document outlives the panel.
    TVsk6LayerPanel(QWidget *aParent, TVsk6DesignerBaseObject &aRoot);
    // Layer button 0..16; raises outside.
    QToolButton *SbLayer(int aIndex) const;
    // The preset of a language ("Sp") or print ("Dr") button onto the layer
    // buttons; raises for any other sender.
    void SbLayerPresetSpracheClick(QObject *aSender);
    // The hints of the layer and preset buttons from the document's settings.
    void UpdateHints();
    void ApplyTo(TPmxContainer &aContainer) const;
    // Whether the container shows anything otherwise than the buttons say.
    bool DiffersFrom(const TPmxContainer &aContainer) const;

Q_SIGNALS:
    void Changed();

private:
    TVsk6DesignerBaseObject &fRoot;
    std::array<QToolButton *, 17> fSbL{};
    QToolButton *fSbLRot, *fSbLayerAlle;
    std::array<QToolButton *, 3> fSbSp{}, fSbDr{};
};
