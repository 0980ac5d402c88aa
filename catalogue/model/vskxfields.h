#pragma once
// Builders of field-table entries from member pointers. Inside a class:
//
//   const TVskxFieldTable &Tvsk6DataXFDF::XmlFields() const {
//       static const TVskxFieldTable table(TCustomVskxObject::XmlFields(), {
//           VskxText<&Tvsk6DataXFDF::fPdfFilename>("PDFFN", true),
//           VskxText<&Tvsk6DataXFDF::fXfdfFilename>("XFDFFN", true),
//       });
//       return table;
//   }
//
// The second argument of each builder leaves the element out when its value
// is empty, 0 or False. Values are read with the lenient converters of the
// catalogue (an integer or number that cannot be read gives 0; a Boolean is
// True for "1", "true", "yes", "ja", "wahr").

#include "catalogue/model/vskxnode.h"

#include "foundation/convert.h"

#include <memory>
#include <type_traits>

namespace vskx_detail {
template <class M> struct MemberOf;
template <class C, class T> struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};
template <auto M> using ClassOf = typename MemberOf<decltype(M)>::Class;
template <auto M> using TypeOf = typename MemberOf<decltype(M)>::Type;

template <auto M> auto &Member(TVskxNode &aNode) { return static_cast<ClassOf<M> &>(aNode).*M; }
template <auto M> const auto &Member(const TVskxNode &aNode) { return static_cast<const ClassOf<M> &>(aNode).*M; }

TDateTime ReadDate(TVskxDateForm aForm, const QString &aText);
} // namespace vskx_detail

// A text, escaped.
template <auto M>
TVskxField VskxText(const char *aName, bool aSkipEmpty = false) {
    TVskxField f;
    f.Name = aName;
    f.Read = [](TVskxNode &n, const QString &t) { vskx_detail::Member<M>(n) = t; };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        w.Text(field.Name, vskx_detail::Member<M>(n), field.SkipEmpty);
    };
    f.SkipEmpty = aSkipEmpty;
    return f;
}

// An integer of any width, decimal digits.
template <auto M>
TVskxField VskxInt(const char *aName, bool aSkipZero = false) {
    using T = vskx_detail::TypeOf<M>;
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    TVskxField f;
    f.Name = aName;
    f.Read = [](TVskxNode &n, const QString &t) {
        if constexpr (sizeof(T) > sizeof(int))
            vskx_detail::Member<M>(n) = T(SafeStrToInt64(t));
        else
            vskx_detail::Member<M>(n) = T(SafeStrToInt(t));
    };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        w.Int(field.Name, qint64(vskx_detail::Member<M>(n)), field.SkipEmpty);
    };
    f.SkipEmpty = aSkipZero;
    return f;
}

// A floating-point number; with aSkipZero left out when it counts as zero.
template <auto M>
TVskxField VskxFloat(const char *aName, bool aSkipZero = false) {
    TVskxField f;
    f.Name = aName;
    f.Read = [](TVskxNode &n, const QString &t) { vskx_detail::Member<M>(n) = VskxStrToFloat(t); };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        w.Float(field.Name, vskx_detail::Member<M>(n), field.SkipEmpty);
    };
    f.SkipEmpty = aSkipZero;
    return f;
}

template <auto M>
TVskxField VskxBool(const char *aName, TVskxBoolForm aForm = TVskxBoolForm::Digit, bool aSkipFalse = false) {
    TVskxField f;
    f.Name = aName;
    f.Read = [](TVskxNode &n, const QString &t) { vskx_detail::Member<M>(n) = StrToBooleanExt(t); };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        w.Bool(field.Name, vskx_detail::Member<M>(n), field.SkipEmpty, TVskxBoolForm(field.Form));
    };
    f.SkipEmpty = aSkipFalse;
    f.Form = static_cast<unsigned char>(aForm);
    return f;
}

// A date-time. Minutes are read strictly (a text that is no date fails the
// load); seconds and dates leniently (no date for a text that is none).
template <auto M>
TVskxField VskxDate(const char *aName, TVskxDateForm aForm, bool aSkipEmpty = false) {
    TVskxField f;
    f.Name = aName;
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &field) {
        w.Date(field.Name, vskx_detail::Member<M>(n), TVskxDateForm(field.Form), field.SkipEmpty);
    };
    switch (aForm) {
    case TVskxDateForm::Minutes:
        f.Read = [](TVskxNode &n, const QString &t) {
            vskx_detail::Member<M>(n) = vskx_detail::ReadDate(TVskxDateForm::Minutes, t);
        };
        break;
    case TVskxDateForm::Seconds:
        f.Read = [](TVskxNode &n, const QString &t) {
            vskx_detail::Member<M>(n) = vskx_detail::ReadDate(TVskxDateForm::Seconds, t);
        };
        break;
    case TVskxDateForm::DateOnly:
        f.Read = [](TVskxNode &n, const QString &t) {
            vskx_detail::Member<M>(n) = vskx_detail::ReadDate(TVskxDateForm::DateOnly, t);
        };
        break;
    }
    f.SkipEmpty = aSkipEmpty;
    f.Form = static_cast<unsigned char>(aForm);
    return f;
}

// An owned sub-object or sub-list (a std::unique_ptr member): written in
// table order through its SaveToXmlStream, and handed the document at its
// start tag. aName must be the child's element name.
template <auto M>
TVskxField VskxChild(const char *aName) {
    TVskxField f;
    f.Name = aName;
    f.Child = [](TVskxNode &n) -> TVskxNode * { return vskx_detail::Member<M>(n).get(); };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &) {
        if (const auto &child = vskx_detail::Member<M>(n)) child->SaveToXmlStream(w);
    };
    return f;
}

// An owned sub-object made on first use through the getter G: written only
// when it exists, made when its element is read.
template <auto M, auto G>
TVskxField VskxLazyChild(const char *aName) {
    TVskxField f;
    f.Name = aName;
    f.Child = [](TVskxNode &n) -> TVskxNode * {
        return &(static_cast<const vskx_detail::ClassOf<M> &>(n).*G)();
    };
    f.ExistingChild = [](TVskxNode &n) -> TVskxNode * { return vskx_detail::Member<M>(n).get(); };
    f.Write = [](const TVskxNode &n, TVskxXmlWriter &w, const TVskxField &) {
        if (const auto &child = vskx_detail::Member<M>(n)) child->SaveToXmlStream(w);
    };
    return f;
}

// An element read and written by functions of the class's own.
inline TVskxField VskxCustom(const char *aName, void (*aRead)(TVskxNode &, const QString &),
                             void (*aWrite)(const TVskxNode &, TVskxXmlWriter &, const TVskxField &)) {
    TVskxField f;
    f.Name = aName;
    f.Read = aRead;
    f.Write = aWrite;
    return f;
}
