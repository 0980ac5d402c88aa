#pragma once
// The windows of which one is open at most, by their class: each application
// context owns one registry. A window is forgotten when it is destroyed, when
// the registry is cleared and on the program-state reset; a forgotten window
// stays open.

#include <QPointer>
#include <QWidget>

#include <map>
#include <typeindex>

class TVsk6WindowRegistry {
public:
    TVsk6WindowRegistry();
    ~TVsk6WindowRegistry();
    TVsk6WindowRegistry(const TVsk6WindowRegistry &) = delete;
    TVsk6WindowRegistry &operator=(const TVsk6WindowRegistry &) = delete;

    // The open window of class F, or nullptr.
    template <class F> F *Find() const { return static_cast<F *>(Find(std::type_index(typeid(F)))); }
    // aWindow becomes the open window of class F, in place of any other.
    template <class F> void Add(F &aWindow) { Add(std::type_index(typeid(F)), aWindow); }
    // Forgets aWindow where it is registered (its destructor calls it).
    void Remove(const QWidget &aWindow);
    // Forgets every window.
    void Clear() { fWindows.clear(); }
    bool IsEmpty() const;

private:
    QWidget *Find(std::type_index aClass) const;
    void Add(std::type_index aClass, QWidget &aWindow);

    std::map<std::type_index, QPointer<QWidget>> fWindows;
};
