/*
 * Runs the two printing prompts: the program's own Print Setup dialog, and the toolkit's print
 * dialog set up from a PrintSetup. Each takes a PrintPromptRequest, shows a modal dialog over the
 * given widget, and returns the setup the user accepted, or nothing when the dialog is cancelled.
 * Paper sizes travel as hundredths of an inch and pass through PageSizeOf and PaperSizeOf to and
 * from the toolkit's page sizes. Fields the dialogs do not show are copied unchanged from the
 * request's setup.
 */
#include "platform/internal/PrintPrompts.h"

#include "platform/PaperSizes.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSizeF>
#include <QString>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

namespace corvane::internal {

namespace {

// Caption of the last printer entry. Its data is an empty string, which Result reads as the PDF
// target, so no printer name may be empty.
constexpr const char* kPdfFileItem = "PDF file";

QString QtText(const std::string& text) { return QString::fromStdString(text); }

// Hundredths of an inch to inches, e.g. 850 x 1100 gives 8.5 x 11 in. FuzzyMatch lets a size close
// to a standard one become that named size.
QPageSize PageSizeOf(Size paper)
{
    return QPageSize(
        QSizeF(paper.width / 100.0, paper.height / 100.0), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
}

// Rounds back to hundredths, e.g. 8.27 in gives 827, so a size that went through PageSizeOf
// returns as it was, or as the standard size it matched.
Size PaperSizeOf(const QPageSize& size)
{
    const QSizeF inches = size.size(QPageSize::Inch);
    return {
        static_cast<int>(std::lround(inches.width() * 100.0)), static_cast<int>(std::lround(inches.height() * 100.0))};
}

// "Print Setup": the printer (or a PDF file), the paper and the orientation.
class PageSetupDialog final : public QDialog {
public:
    PageSetupDialog(const PrintPromptRequest& request, QWidget* over) : QDialog(over), setup_(request.setup)
    {
        setWindowTitle(QStringLiteral("Print Setup"));
        auto* column = new QVBoxLayout(this);

        auto* printerBox = new QGroupBox(QStringLiteral("Printer"));
        auto* printerForm = new QFormLayout(printerBox);
        printer_ = new QComboBox;
        printer_->setObjectName(QStringLiteral("printer"));
        for (const std::string& name : request.printers)
            printer_->addItem(QtText(name), QtText(name));
        printer_->addItem(QString::fromLatin1(kPdfFileItem), QString());
        // A printer name not in the list gives -1 from findData, and the first printer is then
        // shown.
        const int current = setup_.target == PrintTarget::PdfFile ? printer_->count() - 1
                                                                  : printer_->findData(QtText(setup_.printerName));
        printer_->setCurrentIndex(current >= 0 ? current : 0);
        printerForm->addRow(QStringLiteral("&Name:"), printer_);
        column->addWidget(printerBox);

        auto* lower = new QGridLayout;
        auto* paperBox = new QGroupBox(QStringLiteral("Paper"));
        auto* paperForm = new QFormLayout(paperBox);
        paper_ = new QComboBox;
        paper_->setObjectName(QStringLiteral("paper"));
        // The current paper is added as an item of its own when its name is not among the standard
        // papers, so that the dialog can show it and accepting keeps it.
        bool standard = false;
        for (const NamedPaper& each : StandardPapers()) {
            paper_->addItem(QString::fromUtf8(each.name.data(), static_cast<qsizetype>(each.name.size())),
                QSize(each.size.width, each.size.height));
            standard = standard || PaperName(setup_.paper) == std::string(each.name);
        }
        if (!standard)
            paper_->addItem(QtText(PaperName(setup_.paper)), QSize(setup_.paper.width, setup_.paper.height));
        // findText gives -1 when the name is missing; max turns that into the first paper.
        paper_->setCurrentIndex(std::max(0, paper_->findText(QtText(PaperName(setup_.paper)))));
        paperForm->addRow(QStringLiteral("Si&ze:"), paper_);
        lower->addWidget(paperBox, 0, 0);

        auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"));
        auto* orientationColumn = new QVBoxLayout(orientationBox);
        portrait_ = new QRadioButton(QStringLiteral("P&ortrait"));
        landscape_ = new QRadioButton(QStringLiteral("L&andscape"));
        portrait_->setObjectName(QStringLiteral("portrait"));
        landscape_->setObjectName(QStringLiteral("landscape"));
        (setup_.landscape ? landscape_ : portrait_)->setChecked(true);
        orientationColumn->addWidget(portrait_);
        orientationColumn->addWidget(landscape_);
        lower->addWidget(orientationBox, 0, 1);
        column->addLayout(lower);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        column->addWidget(buttons);
    }

    // Starts from the setup as given, so pdfPath and anything else the dialog does not show are
    // kept. Choosing the PDF item leaves printerName as it was.
    PrintSetup Result() const
    {
        PrintSetup chosen = setup_;
        const QString printer = printer_->currentData().toString();
        if (printer.isEmpty()) {
            chosen.target = PrintTarget::PdfFile;
        } else {
            chosen.target = PrintTarget::Printer;
            chosen.printerName = printer.toStdString();
        }
        const QSize paper = paper_->currentData().toSize();
        chosen.paper = {paper.width(), paper.height()};
        chosen.landscape = landscape_->isChecked();
        return chosen;
    }

private:
    PrintSetup setup_;
    QComboBox* printer_ = nullptr;
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
};

}  // namespace

// Nothing when the user cancels or closes the dialog; the setup as chosen otherwise.
std::optional<PrintSetup> RunPageSetupPrompt(QWidget* over, const PrintPromptRequest& request)
{
    PageSetupDialog dialog(request, over);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}

std::optional<PrintSetup> RunPrintPrompt(QWidget* over, const PrintPromptRequest& request)
{
    const PrintSetup& setup = request.setup;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QtText(request.documentName));
    if (setup.target == PrintTarget::PdfFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The proposed PDF file is the document name plus ".pdf" in the home folder, or
        // "Corvane.pdf" when the document has no name; a pdfPath already in the setup is used
        // instead.
        const std::string proposed
            = (request.documentName.empty() ? std::string("Corvane") : request.documentName) + ".pdf";
        printer.setOutputFileName(
            setup.pdfPath.empty() ? QDir::home().filePath(QtText(proposed)) : QtText(setup.pdfPath.string()));
    } else {
        printer.setPrinterName(QtText(setup.printerName));
    }
    printer.setPageSize(PageSizeOf(setup.paper));
    printer.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    QPrintDialog dialog(&printer, over);
    // One picture of the window: no selection and no page numbers.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    // The dialog writes the user's choices into the printer, so the result is read back from it
    // rather than from the setup.
    PrintSetup chosen = setup;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        chosen.target = PrintTarget::PdfFile;
        chosen.pdfPath = printer.outputFileName().toStdString();
    } else {
        chosen.target = PrintTarget::Printer;
        chosen.printerName = printer.printerName().toStdString();
    }
    const QPageLayout layout = printer.pageLayout();
    chosen.paper = PaperSizeOf(layout.pageSize());
    chosen.landscape = layout.orientation() == QPageLayout::Landscape;
    return chosen;
}

}  // namespace corvane::internal
