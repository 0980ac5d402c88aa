// A model library including a widget header by its short name.
#include <QApplication>

int ProbeArgc() { return 0; }
