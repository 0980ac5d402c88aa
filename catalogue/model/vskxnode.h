#pragma once
// The common base of the three kinds of participants in the catalogue tree:
// catalogue objects, catalogue lists and the catalogue root. A node knows its
// root and its parent (both not owned), its element name, its elements (a
// static field table) and how it reads a start tag inside its own element.

#include "catalogue/model/vskxxml.h"

#include "foundation/languagetables.h"
#include "foundation/object.h"

#include <QString>

class Tvsk6Dataobject;

class TVskxNode : public TObject {
    JX_CLASS(TVskxNode, TObject)
public:
    ~TVskxNode() override = default;
    TVskxNode(const TVskxNode &) = delete;
    TVskxNode &operator=(const TVskxNode &) = delete;

    Tvsk6Dataobject *Rootvsk6Dataobject() const { return fRoot; }
    TVskxNode *Parent() const { return fParent; }

    virtual bool IsCatalogueObject() const { return false; }
    virtual bool IsCatalogueList() const { return false; }

    // The element name (a constant of the class, see VSKX_XML_TAGNAME).
    virtual QString XmlTagname() const = 0;
    // The class's elements; the base has none.
    virtual const TVskxFieldTable &XmlFields() const;

    // --- the reading protocol (called by TVskxXmlReader)
    // A start tag inside this node's element: a field of XmlFields is read, a
    // child of XmlFields takes over; anything else is skipped with its content.
    virtual void XmlStartElement(TVskxXmlReader &aReader, const QString &aElement);
    // This node's own end tag: it gives the document back to the node that handed it over.
    virtual void XmlEndElement(TVskxXmlReader &aReader) {}
    // Resets what XML read into this node refills (before Assign, paste or a load into an existing node).
    virtual void ClearForXmlLoad() {}

    // The text of an item of the catalogue's display-text table in the current
    // language, another language's when that one is empty.
    static QString LanguageText(TjxLanguageItems_Vsk6 aItem);

protected:
    TVskxNode(Tvsk6Dataobject *aRoot, TVskxNode *aParent) : fRoot(aRoot), fParent(aParent) {}

private:
    // The root moves whole trees between roots (taking over a catalogue read into a fresh root).
    friend class Tvsk6Dataobject;
    Tvsk6Dataobject *fRoot;
    TVskxNode *fParent;
};

// Declares the element name of a catalogue class: XmlTagname and the static
// StaticXmlTagname that lists use for their items.
#define VSKX_XML_TAGNAME(Tag)                                                  \
public:                                                                        \
    static QString StaticXmlTagname() { return QStringLiteral(Tag); }          \
    QString XmlTagname() const override { return StaticXmlTagname(); }         \
                                                                               \
private:
