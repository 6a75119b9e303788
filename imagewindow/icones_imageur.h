#pragma once

#include <QIcon>
#include <QString>

// The pictures of the image window's toolbar buttons by key ("rotation90",
// "z+" …), drawn in the main toolbar's style; the buttons both toolbars have
// (printing, moving between documents) take the main toolbar's pictures.
// "lt" is the small picture of the status bar. An unknown key gives a blank
// picture.
QIcon Icone_Outil(const QString& cle);
