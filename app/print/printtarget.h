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
    void RenewPrinter() override;

private:
    std::unique_ptr<QPrinter> fPrinter;
};

// A new high-resolution printer with the settings of aPrinter: its printer
// or output format, output file, resolution, page layout, full-page mode,
// color mode, duplex, copies and their order, paper source, page range,
// document name and creator. aPrinter may be active.
std::unique_ptr<QPrinter> NewPrinterLike(const QPrinter &aPrinter);
