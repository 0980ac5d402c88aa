#pragma once
// The kinds of every raise the views are told of (Changed), while the
// recorder lives: it stops recording when it goes, also when windows still
// raise as they close afterwards.

#include "app/core/changes.h"

#include <QList>
#include <QObject>

#include <algorithm>

class TChangeRecorder : public QObject {
public:
    explicit TChangeRecorder(TVsk6Changes &aChanges) {
        connect(&aChanges, &TVsk6Changes::Changed, this, [this](TVsk6ChangeKinds aKinds) { Kinds << aKinds; });
    }
    // How many of the recorded raises carried the kind.
    qsizetype Count(TVsk6Change aKind) const {
        return std::ranges::count_if(Kinds, [aKind](TVsk6ChangeKinds aKinds) { return aKinds.testFlag(aKind); });
    }

    QList<TVsk6ChangeKinds> Kinds;
};
