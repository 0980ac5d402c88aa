#pragma once
// A form created for one modal call: shown with Exec and freed when the
// holder goes, also when the form went away with its parent meanwhile. And the
// modal edit of an object through such a form.

#include "foundation/notifier.h"

#include <QPointer>

#include <utility>

template <class D>
class TModalForm {
public:
    template <class... Args>
    explicit TModalForm(Args &&...args) : fForm(new D(std::forward<Args>(args)...)) {}
    ~TModalForm() { delete fForm.data(); }
    TModalForm(const TModalForm &) = delete;
    TModalForm &operator=(const TModalForm &) = delete;

    D *operator->() const { return fForm.data(); }
    D &operator*() const { return *fForm; }
    // The modal result; a form that is gone counts as cancelled.
    int Exec() {
        const int result = fForm->exec();
        return fForm ? result : int(mrCancel);
    }

private:
    QPointer<D> fForm;
};

// Loads the dialog D, made with aFormArgs (its owner, or what it takes before
// the owner), from the object (D::LoadFrom), shows it modally and on OK
// stores it back (D::StoreTo); true then.
template <class D, class T, class... Args> bool EditModally(T &aObject, Args &&...aFormArgs) {
    TModalForm<D> form(std::forward<Args>(aFormArgs)...);
    form->LoadFrom(aObject);
    if (form.Exec() != mrOk) return false;
    form->StoreTo(aObject);
    return true;
}
