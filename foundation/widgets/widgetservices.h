#pragma once
// Connects the widget-free foundation to the program's widgets: messages go to
// the message form and the debug beep to the system beep. The program and the
// tests call this once after creating the QApplication.

void InstallWidgetServices();
