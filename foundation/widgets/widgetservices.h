#pragma once
// Connects the widget-free foundation to the program's widgets: messages go to
// the message form, the desktop (clipboard and screen) is the GUI
// application's, and the debug beep is the system beep. The program and the
// tests call this once after creating the QApplication.

void InstallWidgetServices();
