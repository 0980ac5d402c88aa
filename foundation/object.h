#pragma once
// Root classes with explicit, stable class names. Class names are part of the
// stored file formats and of error messages, so they never come from RTTI.

#include <QString>
#include <memory>
#include <type_traits>

class TObject;
class TPersistent;

// Passed to the constructor that makes an object to have its stored record
// read into it: a class may leave out there the set-up that reading replaces.
struct TCreateToRead {
    explicit TCreateToRead() = default;
};

// Run-time description of a class: its name, its ancestor and (for concrete
// classes with a default constructor) a factory.
class TClassInfo {
public:
    using Factory = TObject *(*)();

    TClassInfo(const char *name, const TClassInfo *parent, Factory factory, Factory readFactory = nullptr)
        : fName(QString::fromLatin1(name)), fParent(parent), fFactory(factory), fReadFactory(readFactory) {}
    TClassInfo(const TClassInfo &) = delete;
    TClassInfo &operator=(const TClassInfo &) = delete;

    const QString &Name() const { return fName; }
    const TClassInfo *Parent() const { return fParent; }
    bool CanCreate() const { return fFactory != nullptr; }
    // A new instance, or nullptr for abstract classes.
    TObject *Create() const { return fFactory ? fFactory() : nullptr; }
    // A new instance made to be read: through the class's constructor taking
    // TCreateToRead where it has one, else as Create makes it.
    TObject *CreateToRead() const { return fReadFactory ? fReadFactory() : Create(); }
    bool InheritsFrom(const TClassInfo &other) const {
        for (const TClassInfo *c = this; c; c = c->fParent)
            if (c == &other) return true;
        return false;
    }

private:
    QString fName;
    const TClassInfo *fParent;
    Factory fFactory;
    Factory fReadFactory;
};

using TClass = const TClassInfo *;

namespace jx_detail {
template <class T>
TClassInfo::Factory FactoryFor() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
        return nullptr;
    else
        return []() -> TObject * { return new T(); };
}
template <class T>
TClassInfo::Factory ReadFactoryFor() {
    if constexpr (std::is_abstract_v<T> || !std::is_constructible_v<T, TCreateToRead>)
        return nullptr;
    else
        return []() -> TObject * { return new T(TCreateToRead{}); };
}
} // namespace jx_detail

// Declares the class description of a class derived from TObject.
#define JX_CLASS(Name, Parent)                                                              \
public:                                                                                     \
    static const TClassInfo &StaticClass() {                                                \
        static const TClassInfo info(#Name, &Parent::StaticClass(),                         \
                                     jx_detail::FactoryFor<Name>(),                         \
                                     jx_detail::ReadFactoryFor<Name>());                    \
        return info;                                                                        \
    }                                                                                       \
    const TClassInfo &ClassType() const override { return StaticClass(); }                  \
                                                                                            \
private:

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject &) = default;
    TObject &operator=(const TObject &) = default;

    static const TClassInfo &StaticClass() {
        static const TClassInfo info("TObject", nullptr, nullptr);
        return info;
    }
    virtual const TClassInfo &ClassType() const { return StaticClass(); }
    QString ClassName() const { return ClassType().Name(); }
    bool InheritsFrom(const TClassInfo &cls) const { return ClassType().InheritsFrom(cls); }
    template <class T> bool Is() const { return InheritsFrom(T::StaticClass()); }
};

// Root of every class that can be stored by class name.
class TPersistent : public TObject {
    JX_CLASS(TPersistent, TObject)
};

// Checked down-cast by class description (nullptr when the object is not of class T).
template <class T, class U>
T *jx_cast(U *obj) {
    return (obj && obj->template Is<T>()) ? static_cast<T *>(obj) : nullptr;
}
