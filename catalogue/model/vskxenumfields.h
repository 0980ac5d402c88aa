#pragma once
// Field-table entries for lens-data enumerations, stored by their codes.

#include "catalogue/model/vskxfields.h"

#include "catalogue/types/enums.h"

// The enumeration's stored code; an unknown code reads as its default.
template <auto M>
TVskxField VskxEnum(const char *aName, bool aSkipZero = false) {
    using E = vskx_detail::TypeOf<M>;
    TVskxField f;
    f.Name = aName;
    f.Read = [](TVskxNode &n, const QString &t) { vskx_detail::Member<M>(n) = Vsk6EnumTable<E>().TypFromIndex(SafeStrToInt(t)); };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        w.Int(field.Name, Vsk6EnumTable<E>().IndexFromTyp(vskx_detail::Member<M>(n)), field.SkipEmpty);
    };
    f.SkipEmpty = aSkipZero;
    return f;
}
