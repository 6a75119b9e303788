/*
 * Keeps the shared file dialog's settings and builds its designed filter as names and patterns in
 * turn, joined by '|'. Only the first name is translated; the format names are fixed text.
 */
#include "core/boite_gear_ext.h"

#include <QStringList>

#include "core/langue.h"

// Set up at static initialization, so it holds no language text.
Boite_Fichiers BoiteGearExt{QString(), 1, QString()};

QString Filtre_Formats_Images() {
    // Two entries may share a pattern, as Mac Pict and PCT do, so an entry is told apart by its
    // position and not by its pattern.
    static const char* const paires[][2] = {
        {"Brook Trout (*.301,*.brk)", "*.brk"},
        {"CALS (*.cal)", "*.cal"},
        {"CIF (*.cif)", "*.cif"},
        {"Clip Board (*.clp)", "*.clp"},
        {"Gem IMG (*.img)", "*.img"},
        {"Halo CUT (*.cut)", "*.cut"},
        {"IBM IOCA (*.ica)", "*.ica"},
        {"IBM MODCA (*.mod)", "*.mod"},
        {"IFF ILBM (*.iff)", "*.iff"},
        {"Imnet (*.imt)", "*.imt"},
        {"JPEG (*.jpg)", "*.jpg"},
        {"Mac Pict (*.pct)", "*.pct"},
        {"Meta File (*.wmf)", "*.wmf"},
        {"Multipage PCX (*.dcx)", "*.dcx"},
        {"PBM (*.pbm)", "*.pbm"},
        {"PCT (*.pct)", "*.pct"},
        {"PCX (*.pcx)", "*.pcx"},
        {"Photo Shop (*.psd)", "*.psd"},
        {"PNG (*.png)", "*.png"},
        {"Postscript (*.eps)", "*.eps"},
        {"Sun Raster (*.ras)", "*.ras"},
        {"Targa (*.tga)", "*.tga"},
        {"Tiff uncompressed (*.tif)", "*.tif"},
        {"Windows Bitmap (*.bmp)", "*.bmp"},
        {"Windows RLE (*.rle)", "*.rle"},
        {"Windows ICON (*.ico)", "*.ico"},
        {"X Bitmap (*.xbm)", "*.xbm"},
        {"X Pixmap (*.xpm)", "*.xpm"},
        {"X Window Dump (*.xwd)", "*.xwd"},
    };
    // The result begins with the translated name, then "(*.*)|*.*|Brook Trout". A pair inserted in
    // the table shifts the position of those after it.
    QStringList morceaux{Texte_Langue(QStringLiteral("SELECTIO"), 14) + QStringLiteral(" (*.*)"),
                         QStringLiteral("*.*")};
    for (const auto& p : paires) {
        morceaux << QString::fromLatin1(p[0]) << QString::fromLatin1(p[1]);
    }
    return morceaux.join(QLatin1Char('|'));
}

// Must stay equal to the initial value of BoiteGearExt above.
void Reinitialiser_BoiteGearExt() { BoiteGearExt = {QString(), 1, QString()}; }
