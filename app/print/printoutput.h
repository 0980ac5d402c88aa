#pragma once
// Where printed sheets go: the selected printer, its print dialog and the
// save dialog of the PDF and export commands. The program installs the Qt
// one; tests script it (a PDF-format printer and fixed answers).

#include <QString>

#include <memory>

class QPrinter;
class QWidget;

class TVsk6PrintOutput {
public:
    virtual ~TVsk6PrintOutput() = default;
    // The selected printer; it keeps its settings from job to job.
    virtual QPrinter &Printer() = 0;
    // The print dialog on the selected printer. False when cancelled; else
    // aCopies receives the copies chosen, which the caller prints as sheets
    // (the printer is left to print every sheet once).
    virtual bool PrintDialog(QWidget *aOwner, int &aCopies) = 0;
    // aFileName: in, the preset name; out, the choice. False when cancelled.
    virtual bool SaveFileDialog(QWidget *aOwner, const QString &aTitle, QString &aFileName) = 0;
};

class TVsk6QtPrintOutput : public TVsk6PrintOutput {
public:
    TVsk6QtPrintOutput();
    ~TVsk6QtPrintOutput() override;
    QPrinter &Printer() override;
    bool PrintDialog(QWidget *aOwner, int &aCopies) override;
    bool SaveFileDialog(QWidget *aOwner, const QString &aTitle, QString &aFileName) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
