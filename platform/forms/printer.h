#pragma once

// The printer of the forms runtime: one for the program, drawing in twips
// from the top-left corner of the printable area, with a current position,
// text printed as lines, relative lines and pages. It prints to the default
// printer of the system; with no printer installed, or when the printer
// set-up chose a file, it writes PDF files instead.
//
// A print job opens at the first output and ends with endDoc. A new page is
// only started when something is drawn on it, so a page break followed by
// the end of the job leaves no empty page, and a job with no output sends
// nothing at all.
//
// PDF output: the file is asked once per run (beginRun) through the save
// dialog unless one is set; the first job of the run writes that file, each
// further job the same name numbered "-2", "-3"... A job's file appears only
// once the job ended well: a job that fails or is aborted leaves none.

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class QFontMetricsF;
class QPainter;
class QPrinter;

namespace platform::forms {

// Raised by the printer: a job the printer or the file refused.
inline constexpr int kPrinterError = 482;
// Raised when the user cancelled the choice of the PDF file.
inline constexpr int kPrintCancelled = 32755;

class Printer {
  public:
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The settings the printer set-up dialog works on (printer, copies,
    // output file).
    QPrinter& settings();

    // PDF output to this file for every run from now on (empty: ask).
    void setOutputFile(const QString& path);
    // Starts a run: the next job is the run's first; the file is asked again
    // when none is set.
    void beginRun();
    // The files the jobs of the current run wrote, in order.
    const QStringList& writtenFiles() const;
    // True when the jobs go to PDF files rather than a printer.
    bool printsToFile() const;

    // The device capabilities of the page, in printer pixels: the printable
    // width and height and the distance of the printable area from the
    // paper's left and top edges. False when there is no usable output.
    bool deviceCaps(int& horzRes, int& vertRes, int& offsetX, int& offsetY) const;
    double twipsPerPixelX() const;
    double twipsPerPixelY() const;

    const QFont& font() const { return font_; }
    void setFont(const QFont& font);

    // Text measures in twips in the current font; the height of a text of
    // several lines counts them all.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;

    int currentX() const { return x_; }
    int currentY() const { return y_; }
    void setCurrentX(int twips) { x_ = twips; }
    void setCurrentY(int twips) { y_ = twips; }

    // Prints the text at the current position (its top there); the position
    // goes to the start of the next line.
    void print(const QString& text);
    // Prints a text of one line as print does when it is narrower than
    // `width` twips, and returns true; else prints nothing and returns false.
    // The text is shaped once for the measure and the drawing.
    bool printNarrower(const QString& text, double width);
    // Line width in printer pixels (1 at least).
    void setDrawWidth(int pixels);
    // A line from the current position by (dx, dy) twips; the position moves
    // to its end.
    void lineStep(int dx, int dy);

    // A painter on the current page, its origin at the printable area's
    // corner and its unit the printer pixel, for drawing what the printer
    // does not draw itself (styled text, pictures). Opens the job.
    QPainter& painter();

    void newPage();
    // Ends the job; raises kPrinterError when its output could not be
    // written (the job's file is not left behind then).
    void endDoc();
    // Drops the job under way, leaving no file.
    void abortDoc();
    bool jobOpen() const;
    // Pages the current job has drawn on so far.
    int pagesInJob() const;

  private:
    struct Job;
    void openJob();
    void startOutput();
    QString jobFileName();
    const QFontMetricsF& measures() const;
    void useFontInJob();

    std::unique_ptr<QPrinter> settings_;
    std::unique_ptr<Job> job_;
    QString fixedFile_;
    QString runFile_;
    int jobsInRun_ = 0;
    QStringList written_;
    QFont font_;
    // The font's metrics at the printer's resolution, kept while the font
    // and resolution stay (looking the font up again costs more than most
    // measures).
    mutable std::unique_ptr<QFontMetricsF> measures_;
    mutable double measuresTwipsPerPixel_ = 0;
    int x_ = 0;
    int y_ = 0;
    int drawWidth_ = 1;
};

// The program's printer.
Printer& printer();

}  // namespace platform::forms
