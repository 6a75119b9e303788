#pragma once

// The bare work of the thumbnail benchmarks, on libjpeg alone: photographs
// with noise written once into a folder of the build tree and read from
// disk, and their thumbnails made with the decoder's scaled decode, an area
// average and the encoder, one file a thread on every core.

#include <jpeglib.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

namespace testsupport {

namespace jpeg_detail {

struct Erreur {
    jpeg_error_mgr mgr;
    std::jmp_buf saut;
};

inline void Sortir(j_common_ptr info) {
    std::longjmp(reinterpret_cast<Erreur*>(info->err)->saut, 1);
}

inline int Coeurs() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

// Runs `travail(i)` for i in [0, n) on every core, one item a thread at a time.
template <class F>
void Sur_Tous_Coeurs(int n, F&& travail) {
    std::atomic<int> suivant{0};
    std::vector<std::thread> fils;
    for (int t = 0; t < std::min(Coeurs(), n); ++t)
        fils.emplace_back([&] {
            for (int i; (i = suivant++) < n;) travail(i);
        });
    for (std::thread& f : fils) f.join();
}

}  // namespace jpeg_detail

// RGB rows encoded as a baseline JPEG.
inline QByteArray Encoder_Jpeg_Nu(const unsigned char* rgb, int w, int h, int qualite) {
    jpeg_compress_struct c;
    jpeg_detail::Erreur erreur;
    c.err = jpeg_std_error(&erreur.mgr);
    erreur.mgr.error_exit = jpeg_detail::Sortir;
    unsigned char* sortie = nullptr;
    unsigned long taille = 0;
    if (setjmp(erreur.saut)) {
        jpeg_destroy_compress(&c);
        std::free(sortie);
        return {};
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &sortie, &taille);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, qualite, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW ligne =
            const_cast<unsigned char*>(rgb) + static_cast<size_t>(c.next_scanline) * w * 3;
        jpeg_write_scanlines(&c, &ligne, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    QByteArray octets(reinterpret_cast<const char*>(sortie), static_cast<qsizetype>(taille));
    std::free(sortie);
    return octets;
}

// `nombre` photographs of w x h at quality 90: smooth colour fields with
// fine detail under noise, each its own, as a camera's pictures are. Made
// once into `dossier` (a folder of the build tree) and kept there for the
// next runs; their paths.
inline QStringList Photos_Bruitees(const QString& dossier, int nombre, int w, int h) {
    const QString d = QStringLiteral("%1/%2x%3").arg(dossier).arg(w).arg(h);
    QDir().mkpath(d);
    QStringList chemins;
    for (int i = 0; i < nombre; ++i)
        chemins << QStringLiteral("%1/photo%2.jpg").arg(d).arg(i, 4, 10, QLatin1Char('0'));
    std::vector<int> manquantes;
    for (int i = 0; i < nombre; ++i)
        if (QFileInfo(chemins[i]).size() == 0) manquantes.push_back(i);
    if (manquantes.empty()) return chemins;
    std::printf("writing %zu photographs of %dx%d with noise into %s (once)\n", manquantes.size(),
                w, h, qPrintable(d));
    jpeg_detail::Sur_Tous_Coeurs(static_cast<int>(manquantes.size()), [&](int k) {
        const int i = manquantes[static_cast<size_t>(k)];
        std::mt19937 alea(static_cast<unsigned>(i) * 7919u + 17u);
        std::uniform_int_distribution<int> bruit(-14, 14);
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                const int base[3] = {(x / 16 + y / 24 + i * 9) & 0xff,
                                     (x * y / 4096 + (x ^ y) % 7 + i * 5) & 0xff,
                                     (255 - y / 12 + x % 5 + i * 3) & 0xff};
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<unsigned char>(std::clamp(base[c] + bruit(alea), 0, 255));
            }
        const QByteArray jpeg = Encoder_Jpeg_Nu(rgb.data(), w, h, 90);
        QFile f(chemins[i] + QStringLiteral(".part"));
        if (f.open(QIODevice::WriteOnly) && f.write(jpeg) == jpeg.size()) {
            f.close();
            QFile::remove(chemins[i]);
            f.rename(chemins[i]);
        }
    });
    return chemins;
}

// A JPEG reduced to RGB rows whose longer side has `longueur` pixels:
// decoded at the smallest scale that keeps `decodage` pixels on its longer
// side, then brought to the size by an area average. Empty when it is no JPEG.
struct Image_Nue {
    std::vector<unsigned char> rgb;
    int w = 0, h = 0;
};
inline Image_Nue Reduire_Jpeg_Nu(const QByteArray& jpeg, int decodage, int longueur) {
    jpeg_decompress_struct d;
    jpeg_detail::Erreur erreur;
    d.err = jpeg_std_error(&erreur.mgr);
    erreur.mgr.error_exit = jpeg_detail::Sortir;
    std::vector<unsigned char> rgb;
    if (setjmp(erreur.saut)) {
        jpeg_destroy_decompress(&d);
        return {};
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&d, TRUE);
    const int W = static_cast<int>(d.image_width), H = static_cast<int>(d.image_height);
    int par = 8;
    while (par > 1 && std::max(W, H) / par < decodage) par /= 2;
    d.scale_num = 1;
    d.scale_denom = static_cast<unsigned>(par);
    d.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d);
    const int w = static_cast<int>(d.output_width), h = static_cast<int>(d.output_height);
    rgb.resize(static_cast<size_t>(w) * h * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW ligne = &rgb[static_cast<size_t>(d.output_scanline) * w * 3];
        jpeg_read_scanlines(&d, &ligne, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    Image_Nue petite;
    petite.w =
        W >= H ? longueur : std::max(1, static_cast<int>(std::lround(double(longueur) * W / H)));
    petite.h =
        W >= H ? std::max(1, static_cast<int>(std::lround(double(longueur) * H / W))) : longueur;
    const int tw = petite.w, th = petite.h;
    petite.rgb.resize(static_cast<size_t>(tw) * th * 3);
    for (int y = 0; y < th; ++y) {
        const int y0 = y * h / th, y1 = std::max(y0 + 1, (y + 1) * h / th);
        for (int x = 0; x < tw; ++x) {
            const int x0 = x * w / tw, x1 = std::max(x0 + 1, (x + 1) * w / tw);
            unsigned somme[3] = {0, 0, 0};
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx)
                    for (int c = 0; c < 3; ++c)
                        somme[c] += rgb[(static_cast<size_t>(yy) * w + xx) * 3 + c];
            const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 3; ++c)
                petite.rgb[(static_cast<size_t>(y) * tw + x) * 3 + c] =
                    static_cast<unsigned char>(somme[c] / n);
        }
    }
    return petite;
}

// The thumbnail file of a JPEG as the program sizes it: its longer side
// `longueur`, decoded at a scale that keeps twice that, encoded at quality 95.
inline QByteArray Imagette_Jpeg_Nue(const QByteArray& jpeg, int longueur) {
    const Image_Nue petite = Reduire_Jpeg_Nu(jpeg, 2 * longueur, longueur);
    if (petite.rgb.empty()) return {};
    return Encoder_Jpeg_Nu(petite.rgb.data(), petite.w, petite.h, 95);
}

// The same thumbnails of the files, each read from disk and written into
// `sortie`, on every core. The number made.
inline int Imagettes_Nues_Tous_Coeurs(const QStringList& fichiers, int longueur,
                                      const QString& sortie) {
    QDir().mkpath(sortie);
    std::atomic<int> faites{0};
    jpeg_detail::Sur_Tous_Coeurs(static_cast<int>(fichiers.size()), [&](int i) {
        QFile entree(fichiers[i]);
        if (!entree.open(QIODevice::ReadOnly)) return;
        const QByteArray imagette = Imagette_Jpeg_Nue(entree.readAll(), longueur);
        QFile f(QStringLiteral("%1/I%2.JPG").arg(sortie).arg(i));
        if (!imagette.isEmpty() && f.open(QIODevice::WriteOnly) &&
            f.write(imagette) == imagette.size())
            ++faites;
    });
    return faites;
}

}  // namespace testsupport
