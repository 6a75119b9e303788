#pragma once

#include <QFont>
#include <QString>

class QWidget;

// A font of a model or a style: a size of 0 or less is taken as 8 points.
QFont Police_Modele(const QString& nom, double taille, bool gras, bool italique,
                    bool souligne = false, bool barre = false);

// Gives a control a font: a styled label or rotated text takes it into its
// style, any other control as its own font.
void Poser_Police(QWidget* controle, const QFont& police);

// The height of the text "M" in a font, in twips.
int Hauteur_Texte_Twips(const QFont& police);
