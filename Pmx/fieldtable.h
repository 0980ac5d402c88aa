#pragma once
// Fields reached by name: one table per item kind.
//
// A row names a field (a text of the drawing-library language table, or a
// fixed text), gives its type and whether the field list shows it, and says
// how its value is read and written, which picture object or position it
// stands for, and which value list the property window offers. A kind's table
// refers to the table of the kind it derives from; the item's field
// operations (TPmxDrawItem) walk the tables from the item's own kind to the
// base, so a kind answers for its names and leaves all others to the kinds it
// derives from. Names are compared without regard to case. A kind that answers
// a name of its bases anew marks its row unlisted (the base lists the name).

#include "Pmx/simpletypes.h"
#include "foundation/color.h"
#include "foundation/languagetables.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

class TObject;
class TPmxDrawItem;
class TPmxPosition;
class TStringList;

struct TPmxFieldRow {
    TjxLanguageItems_Pmx Item{};
    // A fixed name in place of the language text (null: the language text).
    const char *FixedName = nullptr;
    TPmxFieldtype Type = FtNone;
    bool Listed = true;

    std::function<QString(TPmxDrawItem &)> GetString;
    std::function<void(TPmxDrawItem &, const QString &)> SetString;
    std::function<double(TPmxDrawItem &)> GetFloat;
    std::function<void(TPmxDrawItem &, double)> SetFloat;
    std::function<int(TPmxDrawItem &)> GetInteger;
    std::function<void(TPmxDrawItem &, int)> SetInteger;
    std::function<TColor(TPmxDrawItem &)> GetColor;
    std::function<void(TPmxDrawItem &, TColor)> SetColor;
    std::function<bool(TPmxDrawItem &)> GetBoolean;
    std::function<void(TPmxDrawItem &, bool)> SetBoolean;
    std::function<void(TPmxDrawItem &, TStringList &)> GetLines;
    std::function<void(TPmxDrawItem &, const TStringList &)> SetLines;
    // The picture object of a picture field (its type says which kind).
    std::function<TObject *(TPmxDrawItem &)> Picture;
    std::function<TPmxPosition *(TPmxDrawItem &)> Position;
    // Adds the field's values to the value list (which holds one empty line).
    std::function<void(TPmxDrawItem &, TStringList &)> Values;

    // The name in the current language (or the fixed name).
    QString Name() const;
    bool Matches(const QString &aFieldName) const;
};

struct TPmxFieldTable {
    TPmxFieldTable(const TPmxFieldTable *aBase, std::initializer_list<TPmxFieldRow> aRows)
        : Base(aBase), Rows(aRows) {}
    // The table of the kind this one derives from (null for the base item).
    const TPmxFieldTable *Base;
    std::vector<TPmxFieldRow> Rows;

    const TPmxFieldRow *Find(const QString &aFieldName) const;
};

// While one lives, the item's field operations on this thread remember the
// row they found for a name, by kind and accessor: a pass that asks many
// items the same names (the property window's list of a selection) looks
// each name up once per kind. The language must not change while it lives.
class TPmxFieldRowMemo {
public:
    TPmxFieldRowMemo();
    ~TPmxFieldRowMemo();
    TPmxFieldRowMemo(const TPmxFieldRowMemo &) = delete;
    TPmxFieldRowMemo &operator=(const TPmxFieldRowMemo &) = delete;
};

// Builds the rows of one kind: the accessors take the kind's item.
template <class Item> class TPmxField {
public:
    TPmxField(TjxLanguageItems_Pmx aItem, TPmxFieldtype aType) {
        fRow.Item = aItem;
        fRow.Type = aType;
    }
    TPmxField(const char *aFixedName, TPmxFieldtype aType) {
        fRow.FixedName = aFixedName;
        fRow.Type = aType;
    }
    operator TPmxFieldRow() && { return std::move(fRow); }

    // Known by its name and type, but not in the field list.
    TPmxField &&Unlisted() && {
        fRow.Listed = false;
        return std::move(*this);
    }
    template <class G> TPmxField &&String(G get) && { return std::move(*this).String(get, nullptr); }
    template <class G, class S> TPmxField &&String(G get, S set) && {
        Bind(fRow.GetString, fRow.SetString, get, set);
        return std::move(*this);
    }
    template <class G, class S> TPmxField &&Float(G get, S set) && {
        Bind(fRow.GetFloat, fRow.SetFloat, get, set);
        return std::move(*this);
    }
    template <class G> TPmxField &&Integer(G get) && { return std::move(*this).Integer(get, nullptr); }
    template <class G, class S> TPmxField &&Integer(G get, S set) && {
        Bind(fRow.GetInteger, fRow.SetInteger, get, set);
        return std::move(*this);
    }
    template <class G, class S> TPmxField &&Color(G get, S set) && {
        Bind(fRow.GetColor, fRow.SetColor, get, set);
        return std::move(*this);
    }
    template <class G, class S> TPmxField &&Boolean(G get, S set) && {
        Bind(fRow.GetBoolean, fRow.SetBoolean, get, set);
        return std::move(*this);
    }
    template <class G, class S> TPmxField &&Lines(G get, S set) && {
        Bind(fRow.GetLines, fRow.SetLines, get, set);
        return std::move(*this);
    }
    template <class P> TPmxField &&Picture(P picture) && {
        fRow.Picture = [picture](TPmxDrawItem &i) -> TObject * { return picture(static_cast<Item &>(i)); };
        return std::move(*this);
    }
    template <class P> TPmxField &&Position(P position) && {
        fRow.Position = [position](TPmxDrawItem &i) -> TPmxPosition * { return position(static_cast<Item &>(i)); };
        return std::move(*this);
    }
    template <class V> TPmxField &&Values(V values) && {
        fRow.Values = [values](TPmxDrawItem &i, TStringList &l) { values(static_cast<Item &>(i), l); };
        return std::move(*this);
    }

private:
    template <class R, class... A, class G>
    static void BindGet(std::function<R(TPmxDrawItem &, A...)> &target, G get) {
        target = [get](TPmxDrawItem &i, A... a) -> R { return get(static_cast<Item &>(i), a...); };
    }
    template <class GF, class SF, class G, class S> static void Bind(GF &getTarget, SF &setTarget, G get, S set) {
        BindGet(getTarget, get);
        if constexpr (!std::is_null_pointer_v<S>) BindGet(setTarget, set);
    }
    TPmxFieldRow fRow;
};
