/*
 * Runs one print job at a time on a system printer or a PDF file, both behind the same paged Qt
 * device. BeginDoc makes the device and a canvas over it, NewPage moves both on, and EndDoc or
 * Abort takes them down. Settings are read when the job begins, so they should be chosen before
 * that. The canvas holds a pointer to the device, so it is made after it and destroyed before it.
 */
#include "platform/gfx/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>
#include <filesystem>

namespace gfx {

namespace {
// Differs from its base only in the name, by which IsPrinterCanvas recognises it.
class TPrinterCanvas : public TPainterCanvas {
public:
    using TPainterCanvas::TPainterCanvas;
    std::string ClassName() const override { return "TPrinterCanvas"; }
};

QPageLayout::Orientation ToQt(TPrinterOrientation o) {
    return o == TPrinterOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}
}  // namespace

TPrinter::TPrinter() {
    // The system's default printer when there is one; otherwise the set-up dialog picks a PDF file.
    EnsureGuiApplication();
    PrinterName = QPrinterInfo::defaultPrinterName().toStdString();
}

TPrinter::~TPrinter() {
    if (printing_) Abort();
}

bool TPrinter::SetupDialog() {
    // The dialog works on a copy, so cancelling leaves the settings as they were.
    ui::PrinterChoice c{PrinterName, PdfFile, Orientation};
    if (!ui::PrinterSetup(c)) return false;
    PrinterName = c.printerName;
    PdfFile = c.pdfFile;
    Orientation = c.orientation;
    return true;
}

void TPrinter::BeginDoc() {
    if (printing_) throw EPrinter("Tisk již probíhá");
    EnsureGuiApplication();
    if (PrinterName.empty()) {
        if (PdfFile.empty()) throw EPrinter("Není vybrána tiskárna ani soubor PDF");
        auto pdf = std::make_unique<QPdfWriter>(QString::fromStdString(PdfFile));
        pdf->setResolution(PdfPixelsPerInch);
        // Without margins, position (0, 0) is the corner of the sheet and PageWidth covers its
        // full width.
        pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), ToQt(Orientation), QMarginsF(0, 0, 0, 0)));
        pdf->setTitle(QString::fromStdString(Title));
        pdf->setCreator("Quira");
        device_ = std::move(pdf);
    } else {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(QString::fromStdString(PrinterName));
        printer->setPageOrientation(ToQt(Orientation));
        printer->setDocName(QString::fromStdString(Title));
        // Checked before device_ is set, so a refused printer leaves no half-open job.
        if (!printer->isValid()) throw EPrinter("Tiskárna " + PrinterName + " není dostupná");
        device_ = std::move(printer);
    }
    // PixelsPerInch asks device_, which therefore has to be in place already.
    canvas_ = std::make_unique<TPrinterCanvas>(device_.get(), PixelsPerInch());
    // The painter stays inactive when the device can't start, for example when the PDF file can't
    // be written.
    if (!canvas_->Painter()->isActive()) {
        canvas_.reset();
        device_.reset();
        throw EPrinter("Tisk nelze zahájit");
    }
    printing_ = true;
    aborted_ = false;
    page_ = 1;
}

void TPrinter::NewPage() {
    if (!printing_) throw EPrinter("Tiskárna netiskne");
    // The painter stays active across pages, so canvas references and their font, pen and brush
    // carry on.
    device_->newPage();
    ++page_;
}

void TPrinter::Finish() {
    canvas_.reset();  // ends the painter, which writes the document
    device_.reset();
    printing_ = false;
}

void TPrinter::EndDoc() {
    if (!printing_) throw EPrinter("Tiskárna netiskne");
    Finish();
}

void TPrinter::Abort() {
    if (!printing_) return;
    // The printer has to hear of the abort before Finish ends the painter, which would otherwise
    // complete the job.
    if (auto* printer = dynamic_cast<QPrinter*>(device_.get())) printer->abort();
    const bool toPdf = PrinterName.empty();
    Finish();
    if (toPdf) {
        std::error_code ec;
        // Removed only after Finish has closed it; the error code keeps a failed removal from
        // throwing.
        std::filesystem::remove(PdfFile, ec);
    }
    aborted_ = true;
}

TCanvas& TPrinter::Canvas() {
    if (!printing_) throw EPrinter("Tiskárna netiskne");
    return *canvas_;
}

int TPrinter::PixelsPerInch() const {
    if (device_) return device_->logicalDpiX();
    return PdfPixelsPerInch;
}

int TPrinter::PageWidth() const {
    if (device_) return device_->width();
    QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    double w = Orientation == TPrinterOrientation::Landscape ? mm.height() : mm.width();
    // Outside a job the page is a full A4 sheet: 210 mm / 25.4 x 600 gives 4961 pixels, and 297 mm
    // gives 7016.
    return static_cast<int>(std::lround(w / 25.4 * PdfPixelsPerInch));
}

int TPrinter::PageHeight() const {
    if (device_) return device_->height();
    QSizeF mm = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    double h = Orientation == TPrinterOrientation::Landscape ? mm.width() : mm.height();
    return static_cast<int>(std::lround(h / 25.4 * PdfPixelsPerInch));
}

TPrinter& Printer() {
    // Built at the first call, which also creates the Qt application if there is none.
    static TPrinter printer;
    return printer;
}

}  // namespace gfx
