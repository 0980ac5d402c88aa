#pragma once
// The program's print target: a high-resolution printer, made when first
// asked for, and Qt's print dialog.

#include "app/core/services.h"

#include <memory>

class TVsk6QtPrintTarget : public TVsk6PrintTarget {
public:
    TVsk6QtPrintTarget();
    ~TVsk6QtPrintTarget() override;
    QPrinter &Printer() override;
    bool PrintDialog(QWidget *aOwner, int &aCopies) override;

private:
    std::unique_ptr<QPrinter> fPrinter;
};
