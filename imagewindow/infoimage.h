#pragma once

// The dialogs that describe a shown document: InfoImage (a picture: its
// size, depth, resolutions, pages, file name, format, memory and disk
// sizes), InfoDocument (a document that is not a picture: its type, file
// name, date and size) and ImageInfoFrm (the viewer edition's picture
// dialog). The caller sets Controle_Document_Affiche to the control that
// shows the document (its tag names it) and shows the dialog modally; the
// dialogs change nothing.

#include <QDialog>
#include <QPointer>

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform::imaging {
class PictureBox;
}

extern QPointer<platform::imaging::PictureBox> Controle_Document_Affiche;

class InfoImage : public QDialog {
  public:
    explicit InfoImage(QWidget* parent = nullptr);
    ~InfoImage() override;

    void Form_Load();
    void cmdOK_Click();
    void Form_Unload();

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* cmdOK = nullptr;
};

class InfoDocument : public QDialog {
  public:
    explicit InfoDocument(QWidget* parent = nullptr);
    ~InfoDocument() override;

    void Form_Load();
    void Bouton_OK_Click();
    void Form_QueryUnload();

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* Bouton_OK = nullptr;
};

// Reads the image window's picture control directly.
class ImageInfoFrm : public QDialog {
  public:
    explicit ImageInfoFrm(platform::imaging::PictureBox& image, QWidget* parent = nullptr);
    ~ImageInfoFrm() override;

    void Form_Load();
    void OKBtn_Click();
    void Form_QueryUnload();

    QLabel* FileNameLbl = nullptr;
    QLabel* FileName = nullptr;
    QLabel* DimensionsLbl = nullptr;
    QLabel* Dimensions = nullptr;
    QLabel* BitDepthLbl = nullptr;
    QLabel* BitDepth = nullptr;
    QLabel* ImageSizeLbl = nullptr;
    QLabel* ImageSize = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* ImageSized = nullptr;
    QLabel* FileFormatLbl = nullptr;
    QLabel* FileFormat = nullptr;
    QLabel* CompressionLbl = nullptr;
    QLabel* Compression = nullptr;
    QPushButton* OKBtn = nullptr;

  private:
    platform::imaging::PictureBox& Imageaccusoft;
};
