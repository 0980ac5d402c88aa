// A model library reaching a widget header through the Qt include root.
#include <QtWidgets/QWidget>

QWidget *ProbeWidget() { return nullptr; }
