#pragma once
// The printer the reports print on: a chosen system printer or a PDF file, at 600 pixels per
// inch for PDF. One program-wide instance, as the drawing code expects.
#include "platform/gfx/canvas.h"
#include "platform/rtl/exception.h"
#include "platform/ui/service/ui_service.h"

#include <memory>
#include <string>

class QPagedPaintDevice;

namespace gfx {

using TPrinterOrientation = ui::Orientation;

class EPrinter : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TPrinter {
public:
    static constexpr int PdfPixelsPerInch = 600;

    TPrinter();
    ~TPrinter();
    TPrinter(const TPrinter&) = delete;
    TPrinter& operator=(const TPrinter&) = delete;

    // Where the pages go: a system printer by name (the default printer at first), or (empty
    // name) the PDF file.
    std::string PrinterName;
    std::string PdfFile;
    TPrinterOrientation Orientation = TPrinterOrientation::Portrait;
    std::string Title;

    // The set-up dialog through the UI services; false when the user cancels.
    bool SetupDialog();
    bool Printing() const { return printing_; }
    bool Aborted() const { return aborted_; }
    void BeginDoc();
    void NewPage();
    void EndDoc();
    // Ends the job and throws away what was printed (the PDF file is removed).
    void Abort();
    // The canvas of the open job; drawing on the printer outside a job is an error.
    TCanvas& Canvas();
    int PageNumber() const { return page_; }
    int PixelsPerInch() const;
    // The printable page in device pixels for the current orientation (A4 unless the printer says otherwise).
    int PageWidth() const;
    int PageHeight() const;

private:
    void Finish();
    std::unique_ptr<QPagedPaintDevice> device_;
    std::unique_ptr<TPainterCanvas> canvas_;
    bool printing_ = false;
    bool aborted_ = false;
    int page_ = 0;
};

TPrinter& Printer();

}  // namespace gfx
