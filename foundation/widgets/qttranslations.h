#pragma once
// Qt's own texts in German: the standard dialogs (colour, file, print), the
// buttons of message and input dialogs, the context menus of edit fields.

// Installs Qt's German translation in the application (once; a second call
// replaces the first). The program's main() calls it after creating the
// QApplication. False when the translation files are missing: Qt's texts then
// stay English.
bool InstallQtTranslations();
