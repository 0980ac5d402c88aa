/*
 * Makes a new parentless widget per call, which the caller owns; a QApplication must exist first.
 */
#include <QWidget>

QWidget *ProbeWidget() { return new QWidget; }
