[IMAGE]
[IMAGEINFO]
[IMAGEUR]
[IMPORT]
[IMPRIMER]
[INFOIMAG]
[LIMITES]
[LISTCATA]
[LISTECHAMP]
[LISTEIMP]
[LISTEVAL]
[LOGO]
[MAJRAP]
[MENU_AFFICHAGE]
[MENU_CATALOGUE]
[MENU_EDITION]
[MENU_HELP]
[MENU_OPTION]
[MENU_RECHERCHE]
[MODCATA]
[MODIFCHA]
[MOSAIMA]
[MOSATXT]
[NETERR]
[NEWFILE]
[NEWNAME]
[NOUVEAU]
[ORVANTEL]
1=Valeur incorrecte : son type ne convient pas à ce champ.\Ungültiger Wert: der Typ passt nicht zu diesem Feld.\Invalid value: its type does not suit this field.
2=Une erreur est survenue :@#\Ein Fehler ist aufgetreten:@#\An error occurred:@#
3=@(erreur n° #)\@(Fehler Nr. #)\@(error no. #)
11=Un autre utilisateur modifie ces données en ce moment. Vos changements n'ont pas été enregistrés.\Ein anderer Benutzer ändert diese Daten gerade. Ihre Änderungen wurden nicht gespeichert.\Another user is changing this data at the moment. Your changes were not saved.
[PANIERS]
[PARAMETR]
[PLUGIMP]
[PROTECTFI]
[RAPPORT]
[RECHCIBL]
12=Fiche courante\Aktuelle Karte\Current card
13=Toutes les fiches\Alle Karten\All cards
14=Fiches marquées\Markierte Karten\Marked cards
15=Fiches trouvées\Gefundene Karten\Cards found
[RECHERCH]
[RECHIMG]
[RECHMULT]
[RECHSIMPL]
[REGENJPG]
[REGLIMAG]
[REMPLIR]
[SCENARIO]
[SELECTIO]
[TOOLBAR]
1=Fiche mixte\Gemischte Karte\Mixed card
2=Fiche simple\Einfache Karte\Single card
3=Fiche double\Doppelkarte\Double card
4=Fiche prédéfinie\Vordefinierte Karte\Predefined card
5=Liste\Liste\List
6=Imagettes\Miniaturen\Thumbnails
[TOOLTIPS]
[TOOLTIPSIMG]
[TOOLTIPSPAL]
[TRI]
[VDMDI]
[VGRILLE]
