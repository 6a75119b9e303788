[IMAGE]
3=Une image de plusieurs pages ne peut pas changer de format.\Ein mehrseitiges Bild kann sein Format nicht ändern.\A picture of several pages cannot change its format.
4=Nouvelle fiche\Neue Karte\New card
5=Remplacer le document\Dokument ersetzen\Replace the document
6=Ajouter un document\Dokument hinzufügen\Add a document
7=Insérer un document\Dokument einfügen\Insert a document
12=Voulez-vous la convertir avant de l'enregistrer ?\Möchten Sie es vor dem Speichern umwandeln?\Do you want to convert it before saving it?
13=Ce format ne peut pas contenir autant de couleurs que l'image.@\Dieses Format kann nicht so viele Farben wie das Bild enthalten.@\This format cannot hold as many colours as the picture.@
14=Ce format demande plus de couleurs que l'image n'en a.@\Dieses Format verlangt mehr Farben, als das Bild hat.@\This format needs more colours than the picture has.@
17=Son de la fiche\Ton der Karte\Sound of the card
19=Le presse-papiers ne contient pas d'image.\Die Zwischenablage enthält kein Bild.\The clipboard holds no picture.
20=Aucun programme externe n'est choisi dans les paramètres\Kein externes Programm in den Einstellungen gewählt\No external program is chosen in the options
21=Le programme externe est introuvable :@#\Das externe Programm wurde nicht gefunden:@#\The external program cannot be found:@#
22=Le programme externe n'a pas pu être lancé :@#\Das externe Programm konnte nicht gestartet werden:@#\The external program could not be started:@#
[IMAGEINFO]
1=Informations sur l'image\Bildinformationen\Picture information
2=Nom du fichier :\Dateiname:\File name:
3=Dimensions :\Abmessungen:\Dimensions:
4=Bit(s) par pixel :\Bit pro Pixel:\Bits per pixel:
5=Taille mémoire de l'image :\Speichergröße des Bildes:\Picture size in memory:
6=Taille disque de l'image :\Dateigröße des Bildes:\Picture size on disk:
7=Format du fichier :\Dateiformat:\File format:
8=Type de compression :\Komprimierung:\Compression:
[IMAGEUR]
1=Visionneuse\Bildbetrachter\Viewer
2=Remplacer l'image par celle du presse-papiers ?\Das Bild durch das Bild der Zwischenablage ersetzen?\Replace the picture with the one on the clipboard?
9=Le fichier Photo CD du disque # ne peut pas être lu.\Die Photo-CD-Datei der CD # kann nicht gelesen werden.\The Photo CD file of disc # cannot be read.
10=Le fichier d'origine du disque # ne peut pas être lu.\Die Originaldatei des Datenträgers # kann nicht gelesen werden.\The original file on disk # cannot be read.
11=&Edition\&Bearbeiten\&Edit
12=&Copier l'image\Bild &kopieren\&Copy picture
13=Co&ller\&Einfügen\&Paste
14=&Image\&Bild\&Picture
15=&Rotation\&Drehen\&Rotate
16=90° &Droite\90° &rechts\90° &Right
17=90° &Gauche\90° &links\90° &Left
18=180°\180°\180°
20=&Miroir\&Spiegeln\&Mirror
21=&Horizontal\&Horizontal\&Horizontal
22=&Vertical\&Vertikal\&Vertical
23=&Zoom\&Zoom\&Zoom
24=&Taille réelle 1:1\&Originalgröße 1:1\&Actual size 1:1
25=&Avant\&Vergrößern\Zoom &in
26=&Arrière\Ver&kleinern\Zoom &out
27=&Partie de l'image\&Bildausschnitt\&Part of the picture
28=&Plein écran\&Vollbild\&Full screen
29=&Couleurs\&Farben\&Colours
30=&Inversion\&Invertieren\&Invert
31=&Diminuer\&Verringern\&Reduce
32=Vers &Noir && Blanc\In &Schwarzweiß\To &black && white
33=Vers 256 niveaux de &Gris\In 256 &Graustufen\To 256 &grey levels
34=Vers &16 couleurs\In &16 Farben\To &16 colours
35=Vers &256 couleurs\In &256 Farben\To &256 colours
36=&Augmenter\&Erhöhen\&Increase
37=Vers &256 couleurs\Auf &256 Farben\To &256 colours
38=Vers &16 millions de couleurs\Auf &16 Millionen Farben\To &16 million colours
39=&Redimensionner\&Größe ändern\Re&size
44=&Réglages\&Einstellungen\&Adjustments
45=&Informations\&Informationen\&Information
46=Origine CD-Photo\Herkunft Photo-CD\Photo CD origin
47=192 x 128\192 x 128\192 x 128
48=384 x 256\384 x 256\384 x 256
49=768 x 512\768 x 512\768 x 512
50=1536 x 1024\1536 x 1024\1536 x 1024
51=3072 x 2048\3072 x 2048\3072 x 2048
52=&Image de la fiche\&Bild der Karte\&Picture of the card
53=&Pages\&Seiten\&Pages
54=Page\Seite\Page
55=Réenregistrer &sous\Speichern &unter\Save &as
56=&Définir mesure\&Maß festlegen\&Define measure
57=&Diagonale\&Diagonale\&Diagonal
58=&Largeur\&Breite\&Width
59=&Hauteur\&Höhe\&Height
60=&Documents\&Dokumente\&Documents
90=&Fichier\&Datei\&File
95=Origine disque amovible\Herkunft Wechseldatenträger\Removable disk origin
96=&Charger le fichier d'origine\&Originaldatei laden\&Load the original file
97=&Sauvegarder les modifications\Änderungen &speichern\&Save changes
98=&Quitter\&Beenden\&Quit
99=Les images ne peuvent pas être enregistrées au format « # ».\Bilder können nicht im Format »#« gespeichert werden.\Pictures cannot be saved in the "#" format.
100=Erreur lors du chargement de la page\Fehler beim Laden der Seite\Error while loading the page
[IMPORT]
3=Un ensemble de catalogues ne peut dépasser # fiches.\Alle Kataloge zusammen dürfen höchstens # Karten enthalten.\All catalogues together may hold at most # cards.
4=@La table compte # enregistrements.\@Die Tabelle hat # Datensätze.\@The table holds # records.
5=@Seuls les # premiers peuvent être importés.\@Nur die ersten # können importiert werden.\@Only the first # can be imported.
6=@Aucune fiche ne peut plus être importée.\@Es können keine Karten mehr importiert werden.\@No more cards can be imported.
7=Le pilote dBASE est introuvable.\Der dBASE-Treiber wurde nicht gefunden.\The dBASE driver cannot be found.
8=Le fichier « # » n'est pas une table dBASE lisible.\Die Datei »#« ist keine lesbare dBASE-Tabelle.\The file "#" is not a readable dBASE table.
9=Importation d'une table dBASE\Import einer dBASE-Tabelle\Import of a dBASE table
31=Catalogue à mettre à jour\Zu aktualisierender Katalog\Catalogue to update
32=Mise à jour sélective avec un fichier DBF\Selektive Aktualisierung mit einer DBF-Datei\Selective update from a DBF file
33=Les champs du catalogue ne se trouvent pas tous dans le fichier DBF.\Nicht alle Felder des Katalogs sind in der DBF-Datei vorhanden.\Not every field of the catalogue is in the DBF file.
41=Catalogue à mettre à jour :\Zu aktualisierender Katalog:\Catalogue to update:
42=Fichier DBF :\DBF-Datei:\DBF file:
50=Importation d'un catalogue\Import eines Katalogs\Import of a catalogue
51=Répertoire de stockage de l'importation :\Ablageordner des Imports:\Storage folder of the import:
52=Nom du fichier :\Dateiname:\File name:
53=Choix du répertoire\Ordner wählen\Choose the folder
101=Marquer les fiches non référencées dans le fichier dbf\Karten markieren, die in der DBF-Datei nicht vorkommen\Mark the cards the dbf file does not name
[IMPRIMER]
1=Impression\Drucken\Printing
3=&Modèle d'impression\Druck&vorlage\Print &model
4=&Ensemble à imprimer\Zu druckende &Karten\Cards to &print
5=&Paramètres d'impression\Druck&einstellungen\Print &settings
6=Liste (sans image)\Liste (ohne Bild)\List (no picture)
7=Modèle paramètrable\Einstellbare Vorlage\Custom model
8=Définir modèle\Vorlage gestalten\Design model
9=&Configurer\&Einrichten\&Set up
10=Nombre de copies:\Anzahl der Kopien:\Number of copies:
11=Numéroter à partir de:\Nummerieren ab:\Number from:
12=Séparer les pages\Seiten trennen\Separate pages
13=Impression améliorée\Verbesserter Druck\Enhanced printing
14=Ce modèle n'imprime aucun élément. Choisissez ses éléments avec « Définir modèle ».\Diese Vorlage druckt kein Element. Wählen Sie ihre Elemente mit »Vorlage gestalten«.\This model prints nothing. Choose its items with "Design model".
18=Configuration de l'imprimante\Druckereinrichtung\Printer set-up
19=Configuration de l'imprimante\Druckereinrichtung\Printer set-up
21=Facteur d'échelle :\Maßstab:\Scale factor:
22=&Configurer\&Einrichten\&Set up
23=Le facteur d'échelle doit être un nombre supérieur à 0 et au plus égal à 10000.\Der Maßstab muss eine Zahl über 0 und höchstens 10000 sein.\The scale factor must be a number above 0 and at most 10000.
30=Aucune ligne ne tient sur la page : choisissez une police plus petite ou au moins un champ à imprimer.\Keine Zeile passt auf die Seite: wählen Sie eine kleinere Schrift oder mindestens ein zu druckendes Feld.\Not one row fits on the page: choose a smaller font or at least one field to print.
31=L'imprimante ou le fichier a refusé l'impression.\Der Drucker oder die Datei hat den Druck abgelehnt.\The printer or the file refused the print.
[INFOIMAG]
1=Informations image\Bildinformationen\Picture information
2=Largeur :\Breite:\Width:
3=Hauteur :\Höhe:\Height:
4=pixels\Pixel\pixels
5=Type :\Typ:\Type:
6=Résolution horizontale :\Horizontale Auflösung:\Horizontal resolution:
7=Résolution verticale :\Vertikale Auflösung:\Vertical resolution:
8=Informations fichier\Dateiinformationen\File information
9=Fichier :\Datei:\File:
10=Format :\Format:\Format:
11=Taille mémoire :\Speichergröße:\Memory size:
12=octets\Bytes\bytes
13=non indiquée\nicht angegeben\not given
14=bits par pixel\Bit pro Pixel\bits per pixel
15=couleurs\Farben\colours
16=Nombre de pages :\Seitenzahl:\Pages:
17=Taille disque :\Dateigröße:\Size on disk:
[INFOTWAIN]
1=Si le pilotage du scanner échoue à plusieurs reprises (les pilotes SANE sont très divers), numérisez les images avec le logiciel fourni avec le scanner, puis faites avec ORVANTEL une acquisition depuis le disque.\Wenn die Steuerung des Scanners wiederholt scheitert (die SANE-Treiber sind sehr verschieden), scannen Sie die Bilder mit der Software des Scanners und erfassen Sie sie danach mit ORVANTEL von der Festplatte.\If driving the scanner keeps failing (SANE drivers vary a great deal), scan the pictures with the scanner's own software, then acquire them from disk with ORVANTEL.
2=Ne plus afficher ce message.\Diese Meldung nicht mehr anzeigen.\Do not show this message again.
[LIMITES]
1=Les images GIF ne peuvent pas être enregistrées.#Utilisez « Réenregistrer sous » pour enregistrer l'image dans un autre format.\GIF-Bilder können nicht gespeichert werden.#Speichern Sie das Bild mit »Speichern unter« in einem anderen Format.\GIF pictures cannot be saved.#Use "Save as" to save the picture in another format.
[LISTCATA]
1=catalogue(s)\Katalog(e)\catalogue(s)
2=Nombre de fiches :\Anzahl der Karten:\Number of cards:
3=Créé le :\Erstellt am:\Created on:
4=Modifié le :\Geändert am:\Changed on:
6=Base de données : #\Datenbank: #\Database: #
8=fiche(s)\Karte(n)\card(s)
9=Le catalogue « # » et toutes ses fiches vont être supprimés.@Continuer ?\Der Katalog # und alle seine Karten werden gelöscht.@Fortfahren?\The catalogue # and all its cards will be deleted.@Go on?
10=Dernière confirmation : supprimer définitivement le catalogue « # » ?\Letzte Bestätigung: den Katalog # endgültig löschen?\Last confirmation: delete the catalogue # for good?
20=Ouvrir un catalogue\Katalog öffnen\Open a catalogue
21=Supprimer un catalogue\Katalog löschen\Delete a catalogue
22=Aperçu\Vorschau\Preview
[LISTECHAMP]
1=Éléments\Elemente\Items
[LISTEIMP]
[LISTEVAL]
1=Nom de la liste de valeurs à créer\Name der neuen Werteliste\Name of the value list to create
2=Nom de la liste :\Name der Liste:\List name:
3=Edition de la liste de valeur :\Bearbeitung der Werteliste:\Editing the value list:
4=Le champ est limité à 50 caractères !@@Votre saisie va être tronquée !\Das Feld ist auf 50 Zeichen begrenzt!@@Ihre Eingabe wird gekürzt!\The field is limited to 50 characters!@@Your entry will be cut!
[LOGO]
1=Chargement, veuillez patienter...\Wird geladen, bitte warten...\Loading, please wait...
3=Version\Version\Version
5=Réseau\Netzwerk\Network
[MAJRAP]
3=Champ index :\Schlüsselfeld:\Key field:
9=Aucune fiche n'a été mise à jour.\Es wurde keine Karte aktualisiert.\No card was updated.
10=Mise à jour du catalogue « # » terminée.\Aktualisierung des Katalogs »#« beendet.\Update of the catalogue "#" finished.
12=Choisissez le champ index.\Wählen Sie das Schlüsselfeld.\Choose the key field.
14=@# fiche(s) mise(s) à jour\@# Karte(n) aktualisiert\@# card(s) updated
15=@# fiche(s) ajoutée(s)\@# Karte(n) hinzugefügt\@# card(s) added
16=@# fiche(s) ajoutée(s) sans valeur d'index\@# Karte(n) ohne Schlüsselwert hinzugefügt\@# card(s) added without a key value
17=# enregistrement(s) lu(s) dans le fichier DBF :\# Datensatz/Datensätze aus der DBF-Datei gelesen:\# record(s) read from the DBF file:
19=@# fiche(s) marquée(s)\@# Karte(n) markiert\@# card(s) marked
[MENU_AFFICHAGE]
1=&Affichage\&Ansicht\&View
2=&Toutes les fiches\&Alle Karten\&All cards
3=Fiches m&arquées\&Markierte Karten\&Marked cards
4=Fiches &recherchées\&Gefundene Karten\Cards &found
5=Fiche &mixte\&Gemischte Karte\&Mixed card
6=Fiche &simple\&Einfache Karte\&Single card
7=Fiche &double\&Doppelkarte\&Double card
8=Fiche &prédéfinie\&Vordefinierte Karte\&Predefined card
9=&Liste\&Liste\&List
10=&Imagettes\Mi&niaturen\&Thumbnails
12=Définir la fiche mi&xte\Gemischte Karte ent&werfen\Design the mi&xed card
13=Définir la fiche pré&définie\Vordefinierte Karte entwer&fen\Design the pre&defined card
14=Toutes les fiches\Alle Karten\All cards
15=Fiches marquées\Markierte Karten\Marked cards
16=Fiches recherchées\Gefundene Karten\Cards found
17=Panier #\Korb #\Basket #
[MENU_CATALOGUE]
1=&Catalogue\&Katalog\&Catalogue
2=&Nouveau\&Neu\&New
3=&Ouvrir\Ö&ffnen\&Open
4=&Fermer\&Schließen\&Close
5=&Modifier\Ä&ndern\&Modify
6=&Supprimer\&Löschen\&Delete
7=&Imprimer\&Drucken\&Print
8=&Configurer Imprimante\Drucker &einrichten\Printer &setup
10=A partir de &volume\Von &Datenträger\From &volume
12=&Exporter vers\E&xportieren nach\&Export to
13=&Volume\&Datenträger\&Volume
15=&Importer\&Importieren\&Import
16=Fichiers &DBF\D&BF-Dateien\&DBF files
17=&Master CDROM\CD-ROM-&Master\CD-ROM &master
19=&Mise à jour\&Aktualisieren\&Update
21=&Sélective avec un fichier dbf\&Selektiv mit einer DBF-Datei\&Selective from a dbf file
23=&Quitter\&Beenden\&Quit
[MENU_EDITION]
1=&Edition\&Bearbeiten\&Edit
2=&Nouvelle fiche\&Neue Karte\&New card
3=A partir de &fichiers\Aus &Dateien\From &files
4=A partir du &presse-papiers\Aus der &Zwischenablage\From the &clipboard
8=&Sans document\&Ohne Dokument\&Without document
31=&Copie de la fiche courante\&Kopie der aktuellen Karte\&Copy of the current card
9=&Recherche d'images\&Bildersuche\&Picture search
10=&Listes de valeurs\&Wertelisten\&Value lists
11=&Aides au remplissage\&Ausfüllhilfen\&Filling aids
12=&Documents\&Dokumente\&Documents
13=&Editer\&Bearbeiten\&Edit
14=&Informations\&Informationen\&Information
16=&Changer de format\&Format ändern\&Change format
17=&Réenregistrer sous\&Speichern unter\&Save as
19=&Imprimer\&Drucken\&Print
20=&Zoom\&Zoom\&Zoom
21=&Avant\&Vergrößern\Zoom &in
22=A&rrière\Ver&kleinern\Zoom &out
23=&Son\&Ton\&Sound
24=&Choisir\&Auswählen\&Choose
25=&Effacer\&Entfernen\&Remove
26=&Jouer\&Abspielen\&Play
27=&Supprimer\&Löschen\&Delete
28=Co&uper\&Ausschneiden\Cu&t
29=&Copier\&Kopieren\&Copy
30=C&oller\E&infügen\&Paste
32=&Ajouter document\Dokument &hinzufügen\&Add document
33=&Remplacer par\&Ersetzen durch\&Replace with
34=&Insérer document\Dokument &einfügen\&Insert document
35=&Enlever\Ent&fernen\Re&move
36=Copier la &référence\&Verweis kopieren\Copy the &reference
37=&Envoyer sur volume\Auf &Datenträger senden\&Send to volume
38=&Opération\&Vorgänge\&Operations
[MENU_HELP]
1=&?\&?\&?
2=&Index\&Index\&Index
5=&A propos d'ORVANTEL\Ü&ber ORVANTEL\&About ORVANTEL
[MENU_OPTION]
1=&Options\&Optionen\&Options
2=&Paramètres\&Einstellungen\&Settings
11=&Utilitaires\&Hilfsprogramme\&Utilities
13=&Compacter la base\Datenbank &komprimieren\&Compact the database
14=&Réparer la base\Datenbank &reparieren\&Repair the database
15=R&echercher la base\Datenbank &suchen\&Locate the database
16=Ré&générer les imagettes\Miniaturen &neu erstellen\Re&generate thumbnails
17=Modifier le ré&férencement\&Verweise ändern\Change the &references
18=&Importer une ancienne base\Alte Datenbank &importieren\&Import an older database
19=&Sécurité\S&icherheit\S&ecurity
20=&Protection des fiches\&Kartenschutz\Card &protection
21=&Administrateur général\&Hauptadministrator\&General administrator
22=Taux de compression &JPEG\&JPEG-Komprimierung\&JPEG compression rate
23=Images &non référencées\&Nicht verwiesene Bilder\&Unreferenced pictures
[MENU_RECHERCHE]
1=&Recherche\&Suche\&Search
2=Supprimer physiquement les documents.\Die Dokumente auch von der Festplatte löschen.\Also delete the document files.
6=Recherche &simple\&Einfache Suche\&Simple search
7=Recherche &multicritère\&Mehrfachsuche\&Multi-criteria search
8=Recherche par &cibles successives\Suche nach &aufeinanderfolgenden Zielen\Search by successive &targets
9=&Aller à\&Gehe zu\&Go to
10=&Trier\S&ortieren\S&ort
11=&Marquer les fiches trouvées\Gefundene Karten &markieren\&Mark the cards found
12=&Démarquer toutes les fiches\Alle Markierungen &aufheben\&Unmark all cards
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
1=Documents de la fiche\Dokumente der Karte\Documents of the card
[NETERR]
2=Cette fiche a été modifiée ou supprimée par un autre poste.#Les fiches vont être relues.\Diese Karte wurde von einem anderen Arbeitsplatz geändert oder gelöscht.#Die Karten werden neu gelesen.\This card was changed or deleted by another workstation.#The cards will be read again.
[NEWFILE]
1=Le nom ne doit pas se terminer par une extension.\Der Name darf nicht mit einer Dateierweiterung enden.\The name must not end with an extension.
2=Le nom ne doit contenir ni chemin ni lecteur.#Saisissez un nom simple.\Der Name darf weder Pfad noch Laufwerk enthalten.#Geben Sie einen einfachen Namen ein.\The name must hold neither a path nor a drive.#Type a plain name.
3=Ce répertoire ne peut pas servir au stockage.#Continuer avec le répertoire par défaut ?\Dieser Ordner kann nicht als Ablage dienen.#Mit dem Standardordner fortfahren?\This folder cannot be used for storage.#Go on with the default folder?
4=Ce nom est déjà celui d'une table de la base.\Dieser Name gehört bereits einer Tabelle der Datenbank.\This name is already that of a table of the database.
[NEWNAME]
1=Nouveau nom\Neuer Name\New name
2=Nouveau nom du fichier (sans extension) :\Neuer Dateiname (ohne Erweiterung):\New file name (without extension):
[NOUVEAU]
1=Nouveau catalogue\Neuer Katalog\New catalogue
2=Initialisation :\Anlegen mit:\Start from:
3=Structure nouvelle\Neue Struktur\A new structure
4=Structure du catalogue ouvert\Struktur des geöffneten Katalogs\The structure of the open catalogue
5=Copier les données du catalogue\Die Daten des Katalogs kopieren\Copy the cards of the catalogue
6=Supprimer dans le catalogue ouvert\Im geöffneten Katalog löschen\Delete them from the open catalogue
9=La copie dépasserait le nombre de fiches permis.@\Die Kopie würde die erlaubte Anzahl von Karten überschreiten.@\The copy would exceed the number of cards allowed.@
10=# fichier(s) de documents ou d'imagettes n'ont pas pu être copiés : les nouvelles fiches désignent les fichiers d'origine.\# Dokument- oder Miniaturdatei(en) konnten nicht kopiert werden: die neuen Karten verweisen auf die Originaldateien.\# document or thumbnail file(s) could not be copied: the new cards name the original files.
11=@Les fiches concernées restent dans le catalogue ouvert.\@Die betroffenen Karten bleiben im geöffneten Katalog.\@The cards concerned stay in the open catalogue.
[ORVANTEL]
1=Valeur incorrecte : son type ne convient pas à ce champ.\Ungültiger Wert: der Typ passt nicht zu diesem Feld.\Invalid value: its type does not suit this field.
2=Une erreur est survenue :@#\Ein Fehler ist aufgetreten:@#\An error occurred:@#
3=@(erreur n° #)\@(Fehler Nr. #)\@(error no. #)
11=Un autre utilisateur modifie ces données en ce moment. Vos changements n'ont pas été enregistrés.\Ein anderer Benutzer ändert diese Daten gerade. Ihre Änderungen wurden nicht gespeichert.\Another user is changing this data at the moment. Your changes were not saved.
4=ORVANTEL est déjà lancé sur ce poste.\ORVANTEL läuft auf diesem Arbeitsplatz bereits.\ORVANTEL is already running on this workstation.
5=Aucune base de catalogues n'est indiquée : son chemin se donne à la clé Server de la section [ORVANTEL] du fichier #.\Es ist keine Katalogdatenbank angegeben: ihr Pfad gehört zum Schlüssel Server im Abschnitt [ORVANTEL] der Datei #.\No catalogue database is set: its path goes in the key Server of the section [ORVANTEL] of the file #.
[PANIERS]
14=&Afficher panier\Korb &anzeigen\&Show basket
15=&Imprimer panier\Korb &drucken\&Print basket
16=Arc&hiver panier\Korb arc&hivieren\Arc&hive basket
17=Récupérer &archive\&Archiv zurückholen\Restore &archive
18=Récupérer les fiches &marquées\&Markierte Karten übernehmen\Take the &marked cards
19=&Récupérer la dernière recherche\Letzte &Suche übernehmen\Take the last &search
20=&Enlever la fiche courante\Aktuelle Karte &entfernen\&Remove the current card
21=&Effacer panier\Korb &leeren\&Empty basket
22=&Paniers\&Körbe\&Baskets
23=&Envoyer vers volume\An &Datenträger senden\Send to &volume
50=&Supprimer archive\Archiv &löschen\&Delete archive
40=1\1\1
41=2\2\2
42=3\3\3
[PARAMETR]
[PLUGIMP]
[PROTECTFI]
15=&Appliquer\&Anwenden\&Apply
40=Cette fiche est soumise à une restriction d'information.#Son document ne répond pas aux critères de diffusion du catalogue.\Diese Karte unterliegt einer Informationsbeschränkung.#Ihr Dokument erfüllt die Weitergabekriterien des Katalogs nicht.\This card is under an information restriction.#Its document does not meet the catalogue's release criteria.
[RAPPORT]
[RECHCIBL]
12=Fiche courante\Aktuelle Karte\Current card
13=Toutes les fiches\Alle Karten\All cards
14=Fiches marquées\Markierte Karten\Marked cards
15=Fiches trouvées\Gefundene Karten\Cards found
1=Appliquer à :\Anwenden auf:\Apply to:
2=Champ\Feld\Field
3=Opérateur\Operator\Operator
4=Valeur\Wert\Value
5=Critères\Kriterien\Criteria
6=&Valider\&Übernehmen\&Add
7=&Retour\&Zurück\&Back
8=&Effacer\&Löschen\&Clear
9=Recherche par cibles successives\Suche mit aufeinanderfolgenden Zielen\Search by successive targets
11=Fiches\Karten\Cards
[RECHERCH]
1=Aucune fiche ne correspond à ces critères.\Keine Karte entspricht diesen Kriterien.\No card matches these criteria.
2=Trop de valeurs : la liste n'a pas pu toutes les recevoir.\Zu viele Werte: Die Liste konnte nicht alle aufnehmen.\Too many values: the list could not take them all.
[RECHIMG]
[RECHMULT]
1=Recherche multicritère\Suche mit mehreren Kriterien\Multi-criteria search
2=&ET\&UND\&AND
3=&OU\&ODER\&OR
4=&Corriger\&Korrigieren\&Correct
5=Requête :\Abfrage:\Query:
7=OU\ODER\OR
8=ET\UND\AND
9=Cette requête est incorrecte : vérifiez les critères, les opérateurs et les valeurs.\Diese Abfrage ist ungültig: Prüfen Sie Kriterien, Operatoren und Werte.\This query is not valid: check the criteria, operators and values.
10=Une parenthèse ouverte n'a pas été fermée.\Eine geöffnete Klammer wurde nicht geschlossen.\An opening parenthesis has not been closed.
[RECHSIMPL]
2=« # » n'est pas une date valide.\«#» ist kein gültiges Datum.\"#" is not a valid date.
3=« # » n'est ni Oui ni Non.\«#» ist weder Ja noch Nein.\"#" is neither Yes nor No.
4=« # » n'est pas un nombre valide.\«#» ist keine gültige Zahl.\"#" is not a valid number.
1=Recherche simple\Einfache Suche\Simple search
6=Critère de recherche\Suchkriterium\Search criterion
[REGENJPG]
[REGLIMAG]
1=Luminosité et contraste\Helligkeit und Kontrast\Brightness and contrast
2=Luminosité :\Helligkeit:\Brightness:
3=Contraste :\Kontrast:\Contrast:
[REMPLIR]
1=Le nom de la liste « # » dépasse 80 caractères.\Der Listenname „#“ ist länger als 80 Zeichen.\The list name “#” is longer than 80 characters.
2=Nom de liste incorrect.@Il ne doit être ni vide, ni contenir de ponctuation ou de majuscule accentuée.\Ungültiger Listenname.@Er darf weder leer sein noch Satzzeichen oder akzentuierte Großbuchstaben enthalten.\Invalid list name.@It must not be empty nor hold punctuation or accented capitals.
3=La liste de valeurs « # » existe déjà.\Die Werteliste „#“ existiert bereits.\The value list “#” already exists.
6=Cette liste est utilisée par les aides au remplissage du catalogue « # » : elle ne peut être supprimée.\Diese Liste wird von den Ausfüllhilfen des Katalogs „#“ verwendet und kann nicht gelöscht werden.\This list is used by the filling aids of the catalogue “#”: it cannot be deleted.
7=Supprimer la liste de valeurs « # » ?\Die Werteliste „#“ löschen?\Delete the value list “#”?
8=Listes de valeurs\Wertelisten\Value lists
4=Une autre fiche contient déjà cette valeur. La garder quand même ?\Eine andere Karte enthält diesen Wert bereits. Trotzdem behalten?\Another card already holds this value. Keep it anyway?
[SCENARIO]
[SELECTIO]
1=Sélection des fichiers\Dateiauswahl\File selection
2=Nom de fichier :\Dateiname:\File name:
3=Répertoires :\Ordner:\Folders:
4=Type de fichiers :\Dateityp:\File type:
5=Lecteurs :\Laufwerke:\Drives:
6=Fichiers sélectionnés :#\Ausgewählte Dateien:#\Files selected:#
7=Toutes les images\Alle Bilder\All pictures
8=Aucun fichier n'est sélectionné.\Es ist keine Datei ausgewählt.\No file is selected.
9=Avec la planche d'imagettes, vous ne pouvez pas sélectionner plus de 10 fichiers.\Mit der Miniaturtafel können Sie höchstens 10 Dateien auswählen.\With the thumbnail sheet you cannot select more than 10 files.
10=Ce lecteur ou ce répertoire est inaccessible.\Dieses Laufwerk oder dieser Ordner ist nicht zugänglich.\This drive or folder cannot be reached.
11=Le nom du lecteur ou du fichier est incorrect.\Der Laufwerks- oder Dateiname ist ungültig.\The drive or file name is not valid.
12=Ce périphérique n'est pas disponible.\Dieses Gerät ist nicht verfügbar.\This device is not available.
13=Le disque n'est pas prêt.\Der Datenträger ist nicht bereit.\The disk is not ready.
14=Tous les fichiers\Alle Dateien\All files
15=Acquisition automatique\Automatische Erfassung\Automatic acquisition
20=Tous les documents dans la même fiche\Alle Dokumente in derselben Karte\All documents in the same card
30=Dessins vectoriels\Vektorzeichnungen\Vector drawings
31=Documents\Dokumente\Documents
[TOOLBAR]
1=Fiche mixte\Gemischte Karte\Mixed card
2=Fiche simple\Einfache Karte\Single card
3=Fiche double\Doppelkarte\Double card
4=Fiche prédéfinie\Vordefinierte Karte\Predefined card
5=Liste\Liste\List
6=Imagettes\Miniaturen\Thumbnails
[TOOLTIPS]
1=Nouvelle fiche\Neue Karte\New card
2=Imprimer\Drucken\Print
3=Fiche mixte\Gemischte Karte\Mixed card
4=Fiche mixte (affichée)\Gemischte Karte (angezeigt)\Mixed card (shown)
5=Fiche simple\Einfache Karte\Single card
6=Fiche simple (affichée)\Einfache Karte (angezeigt)\Single card (shown)
7=Fiche double\Doppelkarte\Double card
8=Fiche double (affichée)\Doppelkarte (angezeigt)\Double card (shown)
9=Fiche prédéfinie\Vordefinierte Karte\Predefined card
10=Fiche prédéfinie (affichée)\Vordefinierte Karte (angezeigt)\Predefined card (shown)
11=Liste\Liste\List
12=Liste (affichée)\Liste (angezeigt)\List (shown)
13=Imagettes\Miniaturen\Thumbnails
14=Imagettes (affichées)\Miniaturen (angezeigt)\Thumbnails (shown)
15=Scénario du diaporama\Diaschau-Ablauf\Slide-show scenario
16=Recherche simple\Einfache Suche\Simple search
17=Toutes les fiches\Alle Karten\All cards
18=Toutes les fiches (affichées)\Alle Karten (angezeigt)\All cards (shown)
19=Fiches marquées\Markierte Karten\Marked cards
20=Fiches marquées (affichées)\Markierte Karten (angezeigt)\Marked cards (shown)
21=Fiches trouvées\Gefundene Karten\Cards found
22=Fiches trouvées (affichées)\Gefundene Karten (angezeigt)\Cards found (shown)
23=Panier 1\Korb 1\Basket 1
24=Panier 1 (affiché)\Korb 1 (angezeigt)\Basket 1 (shown)
25=Panier 2\Korb 2\Basket 2
26=Panier 2 (affiché)\Korb 2 (angezeigt)\Basket 2 (shown)
27=Panier 3\Korb 3\Basket 3
28=Panier 3 (affiché)\Korb 3 (angezeigt)\Basket 3 (shown)
29=Première fiche\Erste Karte\First card
30=Reculer de deux fiches\Zwei Karten zurück\Back two cards
31=Fiche précédente\Vorherige Karte\Previous card
32=Fiche suivante\Nächste Karte\Next card
33=Avancer de deux fiches\Zwei Karten vor\Forward two cards
34=Dernière fiche\Letzte Karte\Last card
35=Editer l'image avec le programme externe\Bild mit dem externen Programm bearbeiten\Edit the picture in the external program
36=Supprimer des fiches\Karten löschen\Delete cards
37=Source : fichiers\Quelle: Dateien\Source: files
38=Source active : fichiers\Aktive Quelle: Dateien\Active source: files
39=Source : presse-papiers\Quelle: Zwischenablage\Source: clipboard
40=Source active : presse-papiers\Aktive Quelle: Zwischenablage\Active source: clipboard
41=Source : scanner TWAIN\Quelle: TWAIN-Scanner\Source: TWAIN scanner
42=Source active : scanner TWAIN\Aktive Quelle: TWAIN-Scanner\Active source: TWAIN scanner
[TOOLTIPSIMG]
1=Réenregistrer sous\Speichern unter\Save as
2=Sauvegarder les modifications\Änderungen speichern\Save changes
3=Imprimer\Drucken\Print
4=Rotation de 90° à droite\Um 90° nach rechts drehen\Rotate 90° right
5=Rotation de 90° à gauche\Um 90° nach links drehen\Rotate 90° left
6=Miroir vertical\Vertikal spiegeln\Vertical mirror
7=Miroir horizontal\Horizontal spiegeln\Horizontal mirror
8=Zoom avant\Vergrößern\Zoom in
9=Zoom arrière\Verkleinern\Zoom out
10=Luminosité et contraste\Helligkeit und Kontrast\Brightness and contrast
11=Déplacer l'image\Bild verschieben\Move the picture
12=Zoom par clics (Alt : arrière)\Zoom per Mausklick (Alt: verkleinern)\Zoom by clicks (Alt: out)
13=Zoom sur une partie de l'image\Bildausschnitt vergrößern\Zoom to a part of the picture
14=Loupe\Lupe\Magnifier
15=Plein écran\Vollbild\Full screen
16=Taille réelle 1:1\Originalgröße 1:1\Actual size 1:1
17=Ajuster à la fenêtre\An das Fenster anpassen\Fit to the window
18=Copier une partie de l'image\Bildausschnitt kopieren\Copy a part of the picture
19=Copier la référence\Verweis kopieren\Copy the reference
20=Copier l'image\Bild kopieren\Copy the picture
21=Coller\Einfügen\Paste
22=Effacer le presse-papiers\Zwischenablage leeren\Clear the clipboard
23=Informations\Informationen\Information
24=Origine du document\Herkunft des Dokuments\Origin of the document
25=Premier document\Erstes Dokument\First document
26=Document précédent\Vorheriges Dokument\Previous document
27=Document suivant\Nächstes Dokument\Next document
28=Dernier document\Letztes Dokument\Last document
50=Résolutions du CD-Photo\Auflösungen der Photo-CD\Photo CD resolutions
51=Fichier d'origine sur le disque amovible\Originaldatei auf dem Wechseldatenträger\Original file on the removable disk
60=Document non affichable\Nicht anzeigbares Dokument\Document that cannot be shown
61=Document\Dokument\Document
62=Image\Bild\Picture
63=Dessin vectoriel\Vektorzeichnung\Vector drawing
[TOOLTIPSPAL]
[TRI]
[VDMDI]
1=Faire une copie de sauvegarde de la base dans # ?\Eine Sicherungskopie der Datenbank in # anlegen?\Make a backup copy of the database in #?
2=Cette base ne contient pas de catalogues ORVANTEL : elle est refermée.\Diese Datenbank enthält keine ORVANTEL-Kataloge: sie wird wieder geschlossen.\This database holds no ORVANTEL catalogues: it is closed again.
3=Voulez-vous quitter ORVANTEL ?\Möchten Sie ORVANTEL beenden?\Do you want to quit ORVANTEL?
[VGRILLE]
1=Sélectionner les fiches égales à la cellule\Karten gleich der Zelle auswählen\Select the cards equal to the cell
2=Sélectionner les fiches différentes de la cellule\Karten ungleich der Zelle auswählen\Select the cards different from the cell
3=Sélectionner les fiches supérieures à la cellule\Karten größer als die Zelle auswählen\Select the cards greater than the cell
4=Sélectionner les fiches inférieures à la cellule\Karten kleiner als die Zelle auswählen\Select the cards less than the cell
5=Sélectionner les fiches qui contiennent la cellule\Karten auswählen, die die Zelle enthalten\Select the cards that contain the cell
6=Sélectionner les fiches qui ne contiennent pas la cellule\Karten auswählen, die die Zelle nicht enthalten\Select the cards that do not contain the cell
7=Supprimer les fiches sélectionnées\Ausgewählte Karten löschen\Delete the selected cards
