/*
 * Prints a document page by page, either into a PDF file or on a system printer, and can also draw
 * the pages onto bitmaps. PrintPages picks the PDF path when pdfPath is set and the printer
 * otherwise. Both paths go through RenderPages, which calls the caller's renderer once per page
 * until it returns false, a page throws, or the page limit is reached. Paper comes from the
 * settings, else from the printer's default, else Letter. A PDF is built in memory and reaches the
 * disk only after every page has succeeded.
 */
#include "platform/PrintJob.h"

#include "base/AtomicFile.h"
#include "platform/internal/DrawingData.h"
#include "platform/internal/PaintDeviceContext.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

namespace {

// Letter, in hundredths of an inch.
constexpr int kLetterWidth = 850;
constexpr int kLetterHeight = 1100;
constexpr int kDefaultResolution = 600;
constexpr int kLowestResolution = 36;
constexpr int kHighestResolution = 4800;
// A renderer that never says "last page" must not print for ever.
constexpr int kMostPages = 10000;

// The view's length is passed explicitly, so text need not end in a null.
QString PrintText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Tries the system default first, then the first listed printer; nullopt only when the system
// lists none.
std::optional<QPrinterInfo> ConfiguredPrinter()
{
    QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull())
        return printer;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (!printers.isEmpty())
        return printers.front();
    return std::nullopt;
}

// The printer a job names, or the default one when it names none.
std::optional<QPrinterInfo> PrinterOf(const PrintSettings& settings)
{
    if (settings.printerName.empty())
        return ConfiguredPrinter();
    const QPrinterInfo named = QPrinterInfo::printerInfo(PrintText(settings.printerName));
    // A named printer the system does not know gives nullopt rather than the default, so the
    // caller can report it by name.
    if (named.isNull())
        return std::nullopt;
    return named;
}

// The paper of the settings; the printer's own when they give none, or
// Letter when there is no printer either.
bool HasOwnPaper(const PrintSettings& settings) { return settings.paperWidth > 0 && settings.paperHeight > 0; }

// Settings sizes are in hundredths of an inch. For example, 850 by 1100 becomes 8.5 by 11 inches,
// which fuzzy matching names Letter.
QPageSize PaperOf(const PrintSettings& settings, const std::optional<QPrinterInfo>& printer)
{
    // A paper within a few points of a standard one is that paper, so that
    // printers get it by its name.
    if (HasOwnPaper(settings))
        return QPageSize(QSizeF(settings.paperWidth / 100.0, settings.paperHeight / 100.0), QPageSize::Inch, QString(),
            QPageSize::FuzzyMatch);
    // The printer's default paper is used only when the toolkit reports it as valid.
    if (printer) {
        const QPageSize own = printer->defaultPageSize();
        if (own.isValid())
            return own;
    }
    return QPageSize(
        QSizeF(kLetterWidth / 100.0, kLetterHeight / 100.0), QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

// The same, asking for the printer only when the settings give no paper.
QPageSize PaperOf(const PrintSettings& settings)
{
    // The printer lookup is skipped when the settings give both dimensions. A named printer that
    // is missing falls through to Letter.
    return PaperOf(settings, HasOwnPaper(settings) ? std::nullopt : PrinterOf(settings));
}

QPageLayout::Orientation OrientationOf(const PrintSettings& settings)
{
    return settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Draws the pages one after the other on the device; newPage starts the
// next one. When a page fails, abandon drops the job while it is still
// unfinished. Each page starts from the context's state as it was before
// the first page.
template <class NewPage, class Abandon>
PrintResult RenderPages(QPaintDevice& device, NewPage newPage, Abandon abandon, const PageRenderer& render)
{
    PrintResult result;
    internal::PaintDeviceContext context(device, nullptr, true);
    // Page numbers handed to the renderer start at 1.
    for (int page = 1;; ++page) {
        bool more = false;
        // The save and restore pair runs whether the renderer returned or threw, so one page's
        // pen, transform or clipping never leaks into the next.
        const int saved = context.Save();
        try {
            more = render(context, page);
        } catch (const std::exception& e) {
            result.error = "Page " + std::to_string(page) + " could not be drawn: " + e.what();
        } catch (...) {
            result.error = "Page " + std::to_string(page) + " could not be drawn.";
        }
        context.Restore(saved);
        // The limit applies only when another page is asked for. A renderer returning true on page
        // 10000 fails, while one returning false there succeeds with 10000 pages.
        if (result.error.empty() && more && page >= kMostPages)
            result.error = "Printing stopped: the document has more than " + std::to_string(kMostPages) + " pages.";
        // newPage is called only when the renderer asked for more, so no blank page follows the
        // last one.
        if (result.error.empty() && more && !newPage())
            result.error = "Page " + std::to_string(page + 1) + " could not be started.";
        // On any error, abandon runs and pages keeps the count of fully drawn pages. A failure on
        // page 3 leaves it at 2.
        if (!result.error.empty()) {
            abandon();
            return result;
        }
        result.pages = page;
        if (!more)
            break;
    }
    result.ok = true;
    return result;
}

PrintResult PrintToPdf(const PrintSettings& settings, const PageRenderer& render)
{
    // The inner scope destroys the writer and buffer before bytes is read, which is when the PDF
    // is complete.
    QByteArray bytes;
    PrintResult result;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Corvane"));
        writer.setTitle(PrintText(settings.documentName));
        // Zero or negative means 600 dpi; other values are clamped, so 20 becomes 36 and 10000
        // becomes 4800.
        const int resolution = settings.resolution > 0
            ? std::clamp(settings.resolution, kLowestResolution, kHighestResolution)
            : kDefaultResolution;
        writer.setResolution(resolution);
        // Zero margins make the drawable page the whole sheet.
        writer.setPageLayout(QPageLayout(PaperOf(settings), OrientationOf(settings), QMarginsF(0, 0, 0, 0)));
        // A failed PDF is dropped with its buffer; nothing has reached the disk.
        result = RenderPages(
            writer, [&writer] { return writer.newPage(); }, [] {}, render);
        // The document is complete once the context (and its painter) has gone.
    }
    // A failed rendering never calls the file write, so nothing at pdfPath is touched.
    if (!result.ok)
        return result;
    const std::string_view data(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A failed write turns a good rendering into a failure, while the page count is kept.
    if (const FileError error = WriteFileAtomically(settings.pdfPath, data)) {
        result.ok = false;
        result.error = error.message;
    }
    return result;
}

PrintResult PrintToPrinter(const PrintSettings& settings, const PageRenderer& render)
{
    const std::optional<QPrinterInfo> info = PrinterOf(settings);
    if (!info) {
        PrintResult result;
        result.error = settings.printerName.empty() ? std::string("No printer is configured.")
                                                    : "The printer " + settings.printerName + " is not available.";
        return result;
    }
    // The paper is passed with info so that the printer's own default applies when the settings
    // give none.
    QPrinter printer(*info, QPrinter::HighResolution);
    printer.setDocName(PrintText(settings.documentName));
    printer.setCreator(QStringLiteral("Corvane"));
    printer.setPageSize(PaperOf(settings, info));
    printer.setPageOrientation(OrientationOf(settings));
    // Validity is checked only after the paper and orientation are set, before any page is drawn.
    if (!printer.isValid()) {
        PrintResult result;
        result.error = "The printer " + info->printerName().toStdString() + " cannot be used.";
        return result;
    }
    PrintResult result = RenderPages(
        printer, [&printer] { return printer.newPage(); }, [&printer] { printer.abort(); }, render);
    // A job that rendered fine can still fail if the printer ends up in its error state.
    if (result.ok && printer.printerState() == QPrinter::Error) {
        result.ok = false;
        result.error = "The printer " + info->printerName().toStdString() + " reported an error.";
    }
    return result;
}

}  // namespace

PrintResult PrintPages(const PrintSettings& settings, const PageRenderer& render)
{
    // An empty renderer is refused before any printer or file is looked at.
    if (!render) {
        PrintResult result;
        result.error = "There is nothing to print.";
        return result;
    }
    try {
        // Exceptions from setting up the writer or printer end here; exceptions from the renderer
        // are already caught per page.
        return settings.pdfPath.empty() ? PrintToPrinter(settings, render) : PrintToPdf(settings, render);
    } catch (const std::exception& e) {
        PrintResult result;
        result.error = std::string("Printing failed: ") + e.what();
        return result;
    }
}

PrintResult DrawPagesOnBitmaps(
    const PrintSettings& settings, int dotsPerInch, const PageRenderer& render, std::vector<Bitmap>& pages)
{
    PrintResult result;
    if (!render) {
        result.error = "There is nothing to print.";
        return result;
    }
    // Unlike the PDF path, there is no default here: 0 dpi clamps to 36.
    const int resolution = std::clamp(dotsPerInch, kLowestResolution, kHighestResolution);
    Size paper;
    try {
        paper = PrintedPaperSize(settings);
    } catch (const std::exception& e) {
        result.error = std::string("Printing failed: ") + e.what();
        return result;
    }
    // For example, Letter at 300 dpi gives 850*300/100 = 2550 by 3300 pixels. At least 1 pixel is
    // kept on each side.
    const int width = std::max(1, static_cast<int>(std::lround(paper.width * resolution / 100.0)));
    const int height = std::max(1, static_cast<int>(std::lround(paper.height * resolution / 100.0)));
    // For example, 300 dpi gives 300/0.0254 = 11811 dots per meter.
    const int dotsPerMeter = static_cast<int>(std::lround(resolution / 0.0254));
    for (int page = 1;; ++page) {
        Bitmap sheet(width, height);
        QImage& image = sheet.Data().image;
        image.fill(Qt::white);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        bool more = false;
        {
            // The context lives in its own scope, so painting on the image ends before the sheet
            // is moved into pages.
            internal::PaintDeviceContext context(image, nullptr, true);
            try {
                more = render(context, page);
            } catch (const std::exception& e) {
                result.error = "Page " + std::to_string(page) + " could not be drawn: " + e.what();
            } catch (...) {
                result.error = "Page " + std::to_string(page) + " could not be drawn.";
            }
        }
        // pages is appended to and never cleared. Sheets from earlier pages stay in it, and the
        // failed page is dropped.
        if (!result.error.empty())
            return result;
        pages.push_back(std::move(sheet));
        result.pages = page;
        if (!more)
            break;
        // The limit check comes after the break, following the same rule as RenderPages.
        if (page >= kMostPages) {
            result.error = "Printing stopped: the document has more than " + std::to_string(kMostPages) + " pages.";
            return result;
        }
    }
    result.ok = true;
    return result;
}

bool HasPrinter() { return ConfiguredPrinter().has_value(); }

Size PrintedPaperSize(const PrintSettings& settings)
{
    const QSizeF inches = PaperOf(settings).size(QPageSize::Inch);
    const Size paper{
        static_cast<int>(std::lround(inches.width() * 100.0)), static_cast<int>(std::lround(inches.height() * 100.0))};
    // Landscape swaps the sides, so Letter becomes 1100 by 850.
    return settings.landscape ? Size{paper.height, paper.width} : paper;
}

}  // namespace corvane
