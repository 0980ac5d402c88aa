#pragma once
// Program-wide table from class name (compared without regard to case) to
// class. Readers create stored objects by looking their class names up here.

#include "foundation/object.h"

#include <QString>
#include <memory>

// Registers the class and each of its ancestors up to TPersistent that is not
// yet registered. Raises EFilerError when another class holds the name.
void RegisterClass(const TClassInfo &cls);
template <class... T> void RegisterClasses() { (RegisterClass(T::StaticClass()), ...); }
// The registered class of that name, or nullptr.
TClass GetClass(const QString &name);
// A new object of the registered class of that name, or nullptr when the name
// is unknown or the class cannot be created.
std::unique_ptr<TPersistent> CreateRegisteredObject(const QString &name);
// Warns that the stored class name is not registered (" wurde nicht registriert.")
// and raises the read error that ends the load.
[[noreturn]] void RaiseClassNotRegistered(const QString &className);
// Empties the registry (tests only).
void ResetClassRegistry();
