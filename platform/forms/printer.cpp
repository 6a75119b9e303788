/*
 * Turns positions in twips into painting on a PDF writer or a native printer, whichever
 * printsToFile picks. Drawing passes through startOutput, which opens the job on demand and
 * carries out a pending page break, so newPage itself only leaves a mark. The open job owns the
 * device, the painter and the font metrics; endDoc and abortDoc take it out of the printer before
 * they finish it. Text can be measured without a job, from cached metrics at the same resolution.
 */
#include "platform/forms/printer.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextLayout>
#include <cmath>

#include "platform/error.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"

namespace platform::forms {

namespace {

// PDF pages are drawn at the resolution of a good office printer.
constexpr int kPdfResolution = 600;

QPageLayout Default_Layout() {
    // A quarter of an inch all round, the unprintable edge of most printers.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
}

}  // namespace

// Members are destroyed in reverse order of declaration: the painter goes before the device it
// paints on, and the PDF writer before the file it writes to. Keep that order.
struct Printer::Job {
    std::unique_ptr<QSaveFile> file;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPrinter> native;
    QPagedPaintDevice* device = nullptr;
    QPainter painter;
    QFont font;                              // the printer's font on the device
    std::unique_ptr<QFontMetricsF> metrics;  // and its metrics there
    double pixelsPerTwipX = 1;
    double pixelsPerTwipY = 1;
    bool drawn = false;         // something is on the current page
    bool breakPending = false;  // a new page is due before the next output
    int pages = 0;
};

Printer::Printer() : settings_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Settings that start out in PDF format get the A4 default; a real printer keeps the page
    // layout it came with.
    if (settings_->outputFormat() == QPrinter::PdfFormat)
        settings_->setPageLayout(Default_Layout());
    font_ = QFont(QStringLiteral("Modern"), 10);
}

Printer::~Printer() {
    if (job_) abortDoc();
}

QPrinter& Printer::settings() { return *settings_; }

void Printer::setOutputFile(const QString& path) { fixedFile_ = path; }

void Printer::beginRun() {
    jobsInRun_ = 0;
    runFile_.clear();
    written_.clear();
}

const QStringList& Printer::writtenFiles() const { return written_; }

bool Printer::printsToFile() const {
    return !fixedFile_.isEmpty() || settings_->outputFormat() == QPrinter::PdfFormat ||
           settings_->printerName().isEmpty();
}

// The four results are zero whenever it returns false. With the default layout in a file, the
// offsets are 6.35 / 25.4 * 600 = 150 pixels.
bool Printer::deviceCaps(int& horzRes, int& vertRes, int& offsetX, int& offsetY) const {
    horzRes = vertRes = offsetX = offsetY = 0;
    const bool file = printsToFile();
    if (!file && !settings_->isValid()) return false;
    const int dpi = file ? kPdfResolution : settings_->resolution();
    const QPageLayout layout = settings_->pageLayout();
    if (!layout.isValid() || dpi <= 0) return false;
    const QRect paint = layout.paintRectPixels(dpi);
    if (paint.width() <= 0 || paint.height() <= 0) return false;
    horzRes = paint.width();
    vertRes = paint.height();
    offsetX = paint.left();
    offsetY = paint.top();
    return true;
}

// An inch has 1440 twips, so a PDF page at 600 dots per inch gives 2.4 twips per pixel.
double Printer::twipsPerPixelX() const {
    return 1440.0 / (printsToFile() ? kPdfResolution : settings_->resolution());
}

double Printer::twipsPerPixelY() const { return twipsPerPixelX(); }

void Printer::setFont(const QFont& font) {
    font_ = font;
    // The cached metrics belong to the old font; the next measure builds new ones.
    measures_.reset();
    if (job_) useFontInJob();
}

void Printer::useFontInJob() {
    job_->painter.setFont(font_);
    // Tying the font to the device makes its metrics come out in that device's pixels, the unit
    // print draws in.
    job_->font = QFont(font_, job_->device);
    job_->metrics = std::make_unique<QFontMetricsF>(job_->font);
}

// Font metrics as the printer sees them, without opening a job: an image of
// the printer's resolution stands for it.
const QFontMetricsF& Printer::measures() const {
    const double tpp = twipsPerPixelX();
    // The resolution is compared at each call because the settings or the output file can change
    // between two measures.
    if (!measures_ || measuresTwipsPerPixel_ != tpp) {
        static QImage image(1, 1, QImage::Format_Mono);
        // At 2.4 twips per pixel this is 600 / 0.0254, rounded to 23622 dots per metre.
        const int dotsPerMeter = static_cast<int>(std::lround(1440.0 / tpp / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        measures_ = std::make_unique<QFontMetricsF>(font_, &image);
        measuresTwipsPerPixel_ = tpp;
    }
    return *measures_;
}

// The width of a text of several lines is that of its widest line.
double Printer::textWidth(const QString& text) const {
    const double tpp = twipsPerPixelX();
    const QFontMetricsF& fm = measures();
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, fm.horizontalAdvance(line));
    }
    return widest * tpp;
}

// An empty text counts as one line, so printing it still moves the position down.
double Printer::textHeight(const QString& text) const {
    const double tpp = twipsPerPixelY();
    const QFontMetricsF& fm = measures();
    return fm.height() * (text.count(QLatin1Char('\n')) + 1) * tpp;
}

// Names the next job's file and counts the job. From "out.pdf" the third job gets "out-3.pdf"; a
// name without that ending gets the number at its end, "out-3".
QString Printer::jobFileName() {
    ++jobsInRun_;
    if (jobsInRun_ == 1) {
        // A file set by the program comes first, then the one in the printer settings; the user is
        // asked only when both are empty.
        runFile_ = fixedFile_;
        if (runFile_.isEmpty()) runFile_ = settings_->outputFileName();
        if (runFile_.isEmpty()) {
            FileRequest request;
            request.title = programTitle();
            request.filter = QStringLiteral("PDF|*.pdf");
            request.fileName = QStringLiteral("impression.pdf");
            request.overwritePrompt = true;
            const FileResult chosen = showSave(request);
            if (!chosen.accepted || chosen.fileName.isEmpty()) {
                // The count is taken back so that the next attempt is again the first of the run
                // and asks anew, instead of numbering an empty name.
                --jobsInRun_;
                throw Error(kPrintCancelled, QStringLiteral("Cancel was selected."));
            }
            runFile_ = chosen.fileName;
        }
    }
    if (jobsInRun_ == 1) return runFile_;
    const QString number = QStringLiteral("-%1").arg(jobsInRun_);
    if (runFile_.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        // The last four characters are reused as they stand, so "OUT.PDF" becomes "OUT-2.PDF".
        return runFile_.left(runFile_.size() - 4) + number + runFile_.right(4);
    }
    return runFile_ + number;
}

void Printer::openJob() {
    // The job is built aside and moved into job_ only once its painter has begun; an error on the
    // way leaves the printer with no job open.
    auto job = std::make_unique<Job>();
    if (printsToFile()) {
        const QString name = jobFileName();
        job->file = std::make_unique<QSaveFile>(name);
        if (!job->file->open(QIODevice::WriteOnly)) {
            throw Error(kPrinterError, QStringLiteral("The file %1 cannot be written: %2")
                                           .arg(name, job->file->errorString()));
        }
        job->pdf = std::make_unique<QPdfWriter>(job->file.get());
        job->pdf->setResolution(kPdfResolution);
        job->pdf->setPageLayout(settings_->pageLayout());
        job->pdf->setCreator(programTitle());
        job->device = job->pdf.get();
    } else {
        job->native = std::make_unique<QPrinter>(
            QPrinterInfo::printerInfo(settings_->printerName()), QPrinter::HighResolution);
        job->native->setPageLayout(settings_->pageLayout());
        // The scale below is worked out from the settings, so the job's printer has to run at
        // their resolution.
        job->native->setResolution(settings_->resolution());
        job->device = job->native.get();
    }
    if (!job->painter.begin(job->device)) {
        if (job->file) job->file->cancelWriting();
        throw Error(kPrinterError, QStringLiteral("The printer refused the print job."));
    }
    job->painter.setRenderHint(QPainter::Antialiasing, false);
    job->pixelsPerTwipX = 1.0 / twipsPerPixelX();
    job->pixelsPerTwipY = 1.0 / twipsPerPixelY();
    job->pages = 1;
    job_ = std::move(job);
    // This uses job_ and a painter that has begun, hence its place at the end.
    useFontInJob();
}

// Has to come before anything touches job_ in a drawing method. It also marks the page as drawn
// on, which is what lets the next newPage ask for a break.
void Printer::startOutput() {
    if (!job_) openJob();
    if (job_->breakPending) {
        job_->breakPending = false;
        if (!job_->device->newPage()) {
            throw Error(kPrinterError, QStringLiteral("The printer refused a new page."));
        }
        ++job_->pages;
    }
    job_->drawn = true;
}

// The reference belongs to the open job and must not be kept past endDoc or abortDoc. Asking for
// it counts as drawing on the page.
QPainter& Printer::painter() {
    startOutput();
    return job_->painter;
}

void Printer::print(const QString& text) {
    startOutput();
    QPainter& p = job_->painter;
    const double px = x_ * job_->pixelsPerTwipX;
    double py = y_ * job_->pixelsPerTwipY;
    const QFontMetricsF& fm = *job_->metrics;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // drawText takes the baseline, so the ascent is added to put the top of the line at the
        // current position. Further lines start at the same x as the first; only then does the
        // position return to the left edge.
        p.drawText(QPointF(px, py + fm.ascent()), line);
        py += fm.height();
    }
    x_ = 0;
    y_ += static_cast<int>(std::lround(textHeight(text)));
}

bool Printer::printNarrower(const QString& text, double width) {
    // The layout needs the job's font, so the job is open and a pending break done even when the
    // text proves too wide.
    startOutput();
    QTextLayout layout(text, job_->font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);  // the glyphs of the measure are drawn
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // A text exactly as wide as the limit is refused.
    if (!line.isValid() || line.horizontalAdvance() * twipsPerPixelX() >= width) return false;
    const QFontMetricsF& fm = *job_->metrics;
    // The baseline where print puts it, whatever fonts the line falls back on.
    line.draw(&job_->painter, QPointF(x_ * job_->pixelsPerTwipX,
                                      y_ * job_->pixelsPerTwipY + fm.ascent() - line.ascent()));
    x_ = 0;
    y_ += static_cast<int>(std::lround(textHeight(text)));
    return true;
}

void Printer::setDrawWidth(int pixels) { drawWidth_ = std::max(1, pixels); }

void Printer::lineStep(int dx, int dy) {
    startOutput();
    QPainter& p = job_->painter;
    QPen pen(Qt::black);
    pen.setWidth(drawWidth_);
    // Square caps extend a line by half its width at both ends, which fills the corner where two
    // lines meet.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    const QPointF from(x_ * job_->pixelsPerTwipX, y_ * job_->pixelsPerTwipY);
    x_ += dx;
    y_ += dy;
    const QPointF to(x_ * job_->pixelsPerTwipX, y_ * job_->pixelsPerTwipY);
    p.drawLine(from, to);
}

void Printer::newPage() {
    // Two calls in a row make one break, because the first clears drawn. Before any output, only
    // the position is reset.
    if (job_ && job_->drawn) {
        job_->drawn = false;
        job_->breakPending = true;
    }
    x_ = 0;
    y_ = 0;
}

void Printer::endDoc() {
    x_ = 0;
    y_ = 0;
    if (!job_) return;
    // Taking the job out first leaves the printer free for a new one even if the commit below
    // fails and throws.
    std::unique_ptr<Job> job = std::move(job_);
    // Ending the painter completes the PDF, so it has to precede the commit that puts the file in
    // place.
    job->painter.end();
    if (job->file) {
        const QString name = job->file->fileName();
        if (!job->file->commit()) {
            throw Error(kPrinterError, QStringLiteral("The file %1 cannot be written: %2")
                                           .arg(name, job->file->errorString()));
        }
        written_ << name;
    }
}

void Printer::abortDoc() {
    x_ = 0;
    y_ = 0;
    if (!job_) return;
    std::unique_ptr<Job> job = std::move(job_);
    // The native job is aborted while the painter is still active; ending the painter first would
    // finish the job normally.
    if (job->native) job->native->abort();
    job->painter.end();
    if (job->file) job->file->cancelWriting();
}

bool Printer::jobOpen() const { return job_ != nullptr; }

int Printer::pagesInJob() const { return job_ ? job_->pages : 0; }

Printer& printer() {
    static Printer* instance = new Printer;  // lives as long as the program
    return *instance;
}

}  // namespace platform::forms
