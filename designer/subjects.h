#pragma once
// What a change of the document concerns, as far as a board that draws it
// cares, and what a board draws: containers (a page template, an object
// group, a page) and the document's colors, variables and pictures, each by
// the reference the items hold (a color by its name, ASCII case ignored; a
// variable by its id; a picture by its picture-list id). A container is only
// compared, never reached through the set: one that went is harmless in it.

#include <QSet>
#include <QString>

#include <vector>

class TPmxContainer;

class TVsk6Subjects {
public:
    TVsk6Subjects &Container(const TPmxContainer *aContainer);
    TVsk6Subjects &Color(const QString &aName);
    TVsk6Subjects &Variable(int aId);
    TVsk6Subjects &Picture(int aId);

    bool IsEmpty() const;
    // Whether the two sets share a subject.
    bool Intersects(const TVsk6Subjects &aOther) const;
    TVsk6Subjects &operator|=(const TVsk6Subjects &aOther);
    bool operator==(const TVsk6Subjects &) const = default;

private:
    QSet<const TPmxContainer *> fContainers;
    QSet<QString> fColors;
    QSet<int> fVariables;
    QSet<int> fPictures;
};

// The containers a board showing the container draws: the container first,
// its background container (a page's template) and every object group its
// items show, directly or through these, each once.
std::vector<TPmxContainer *> ShownContainers(TPmxContainer &aContainer);

// What a board showing the container draws: the container, its background
// container (a page's template) and every object group its items show,
// directly or through these, each once; the colors their items name, the
// variables their data fields show (a reserved word is no variable) and the
// pictures they show.
TVsk6Subjects DrawnSubjects(const TPmxContainer &aContainer);
