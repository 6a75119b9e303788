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
1=Modification de la structure\Struktur ändern\Modify structure
6=Un catalogue doit garder au moins un champ.\Ein Katalog muss mindestens ein Feld behalten.\A catalogue must keep at least one field.
7=C'est le dernier champ texte : un catalogue doit en garder au moins un.\Dies ist das letzte Textfeld: ein Katalog muss mindestens eines behalten.\This is the last text field: a catalogue must keep at least one.
14=Attention !\Achtung!\Warning!
15=Le champ # et toutes ses données seront supprimés.\Das Feld # und alle seine Daten werden gelöscht.\The field # and all its data will be deleted.
16=Voulez-vous vraiment supprimer le champ # ?\Möchten Sie das Feld # wirklich löschen?\Do you really want to delete the field #?
20=Cliquez maintenant sur la ligne après laquelle placer le champ #.\Klicken Sie nun auf die Zeile, hinter die das Feld # kommen soll.\Now click the row after which the field # is to go.
21=Déplacer le champ #\Das Feld #\Move the field #
22=@après le champ #\@hinter das Feld # verschieben?\@after the field #?
23=@Confirmez-vous ce déplacement ?\@Bitte bestätigen.\@Please confirm.
[MODIFCHA]
1=Modification d'un champ\Feld ändern\Modify field
5=Ancien\Alt\Old
6=Nouveau\Neu\New
7=La taille doit être un nombre.\Die Größe muss eine Zahl sein.\The size must be a number.
8=La taille doit être comprise entre 1 et 255.\Die Größe muss zwischen 1 und 255 liegen.\The size must be between 1 and 255.
9=Indiquez la taille du champ texte.\Geben Sie die Größe des Textfeldes an.\Enter the size of the text field.
10=C'est le dernier champ texte : il doit rester de type Texte.\Dies ist das letzte Textfeld: es muss vom Typ Text bleiben.\This is the last text field: it must stay of type Text.
11=Ce changement de type peut faire perdre des données du champ.\Diese Typänderung kann Daten des Feldes vernichten.\This change of type may lose data of the field.
12=Voulez-vous continuer ?\Möchten Sie fortfahren?\Do you want to continue?
14=Ajout d'un champ\Feld hinzufügen\Add field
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
