[ACQUISI]
11=L'acquisition de ce fichier est annulée.@Voulez-vous continuer avec les # fichiers restants ?\Die Erfassung dieser Datei wurde abgebrochen.@Möchten Sie mit den # restlichen Dateien fortfahren?\The acquisition of this file was cancelled.@Do you want to go on with the # remaining files?
21=Les fichiers d'un lecteur réseau ne peuvent être acquis qu'avec l'édition réseau.\Dateien eines Netzlaufwerks können nur mit der Netzwerkversion erfasst werden.\Files of a network drive can only be acquired with the network edition.
1=Scanner\Scanner\Scanner
2=Presse-papiers\Zwischenablage\Clipboard
3=Fichier\Datei\File
12=Fiche sans document\Karte ohne Dokument\Card without document
40=Options de numérisation\Scanoptionen\Scan options
41=Mode :\Modus:\Mode:
42=Résolution (ppp) :\Auflösung (dpi):\Resolution (dpi):
43=Aucun scanner n'a été trouvé.\Es wurde kein Scanner gefunden.\No scanner was found.
44=Choix du scanner\Scanner auswählen\Choose the scanner
6=Ce champ ne peut contenir plus de# caractères.\Dieses Feld kann nicht mehr als# Zeichen enthalten.\This field cannot hold more than# characters.
7=Ce n'est pas une date valide.\Dies ist kein gültiges Datum.\This is not a valid date.
8=Ce n'est pas un nombre valide.\Dies ist keine gültige Zahl.\This is not a valid number.
22=L'image n'a pas pu être enregistrée dans le répertoire de stockage.\Das Bild konnte nicht im Ablageordner gespeichert werden.\The picture could not be saved in the storage folder.
23=Il reste moins d'un mégaoctet libre sur le disque du répertoire de stockage.@Libérez de la place avant d'ajouter des documents.\Auf dem Laufwerk des Ablageordners ist weniger als ein Megabyte frei.@Schaffen Sie Platz, bevor Sie Dokumente hinzufügen.\Less than one megabyte is free on the drive of the storage folder.@Free some space before adding documents.
24=Le document n'a pas pu être copié dans le répertoire de stockage.\Das Dokument konnte nicht in den Ablageordner kopiert werden.\The document could not be copied into the storage folder.
[ADMIN]
1=Nom :\Name:\Name:
2=Mot de passe :\Kennwort:\Password:
3=Administrateur du poste\Arbeitsplatzadministrator\Workstation administrator
4=Administrateur du catalogue\Katalogadministrator\Catalogue administrator
5=Administrateur du système\Systemadministrator\System administrator
6=Mot de passe incorrect.\Falsches Kennwort.\Wrong password.
7=Nom d'administrateur inconnu.\Unbekannter Administratorname.\Unknown administrator name.
20=Le fichier des droits du poste « # » existe mais ne peut être lu.@Cette session n'a aucun droit de modification, l'affichage est restreint et le fichier ne sera pas modifié.\Die Rechtedatei des Arbeitsplatzes „#“ ist vorhanden, kann aber nicht gelesen werden.@Diese Sitzung hat keine Änderungsrechte, die Anzeige ist eingeschränkt und die Datei wird nicht verändert.\The workstation rights file “#” exists but cannot be read.@This session has no right to change anything, the display is restricted and the file will not be changed.
21=Le fichier des droits du poste « # » n'a pas pu être écrit.@Les droits et l'administrateur restent ceux d'avant.\Die Rechtedatei des Arbeitsplatzes „#“ konnte nicht geschrieben werden.@Rechte und Administrator bleiben wie zuvor.\The workstation rights file “#” could not be written.@The rights and the administrator stay as they were.
22=Ce nom contient un caractère qui ne peut pas être enregistré.@Choisissez un nom sans ce caractère.\Dieser Name enthält ein Zeichen, das nicht gespeichert werden kann.@Wählen Sie einen Namen ohne dieses Zeichen.\This name holds a character that cannot be stored.@Choose a name without it.
23=Le mot de passe n'a pas pu être chiffré : rien n'a été enregistré.\Das Kennwort konnte nicht verschlüsselt werden: nichts wurde gespeichert.\The password could not be hashed: nothing was stored.
[ALLER_A]
1=Aller à une fiche du catalogue #\Zu einer Karte des Katalogs # gehen\Go to a card of the catalogue #
2=Aller à\Gehe zu\Go to
[APROPOS]
1=A propos d'ORVANTEL\Über ORVANTEL\About ORVANTEL
2=Archivage et catalogage d'images\Archivierung und Katalogisierung von Bildern\Picture archiving and cataloguing
4=Assistance technique : du lundi au vendredi, de 9 h à 18 h\Technischer Support: Montag bis Freitag, 9 bis 18 Uhr\Technical support: Monday to Friday, 9 am to 6 pm
14=Tous droits réservés\Alle Rechte vorbehalten\All rights reserved
20=Démarrage en cours...\Programmstart...\Starting...
22=Lecture des droits et des paramètres...\Rechte und Einstellungen werden gelesen...\Reading rights and settings...
23=Préparation des menus...\Menüs werden vorbereitet...\Preparing the menus...
24=Prêt\Bereit\Ready
30=Réparation de la base...\Datenbank wird repariert...\Repairing the database...
31=Compactage de la base...\Datenbank wird komprimiert...\Compacting the database...
32=Réparation de la base des paniers...\Korbdatenbank wird repariert...\Repairing the basket database...
33=Compactage de la base des paniers...\Korbdatenbank wird komprimiert...\Compacting the basket database...
13=Nom de l'utilisateur :\Benutzername:\User name:
[BASE]
6=Voulez-vous supprimer la fiche n°# ?\Möchten Sie die Karte Nr.# löschen?\Do you want to delete card no.#?
7=Voulez-vous supprimer la fiche marquée ?\Möchten Sie die markierte Karte löschen?\Do you want to delete the marked card?
8=Voulez-vous supprimer les# fiches marquées ?\Möchten Sie die# markierten Karten löschen?\Do you want to delete the# marked cards?
9=Voulez-vous supprimer la fiche trouvée ?\Möchten Sie die gefundene Karte löschen?\Do you want to delete the card found?
10=Voulez-vous supprimer les# fiches trouvées ?\Möchten Sie die# gefundenen Karten löschen?\Do you want to delete the# cards found?
11=Voulez-vous supprimer toutes les fiches du catalogue ?\Möchten Sie alle Karten des Katalogs löschen?\Do you want to delete every card of the catalogue?
20=Il manque des champs dans #.@Voulez-vous les ajouter maintenant ?\In # fehlen Felder.@Sollen sie jetzt hinzugefügt werden?\Some fields are missing in #.@Do you want to add them now?
21=la table des catalogues\der Katalogtabelle\the catalogue table
22=le catalogue « # »\dem Katalog „#“\the catalogue “#”
4=Ce catalogue ne contient aucune fiche.\Dieser Katalog enthält keine Karte.\This catalogue holds no card.
[BOITEEXP]
1=Exportation vers un tableur\Export in eine Tabellenkalkulation\Export to a spreadsheet
2=Champs à exporter\Zu exportierende Felder\Fields to export
3=Fiches à exporter\Zu exportierende Karten\Cards to export
4=N°\Nr.\No.
5=Champs système\Systemfelder\System fields
6=Référence du document\Dokumentverweis\Document reference
7=Présentation\Aufbau\Layout
8=Titre du catalogue\Katalogtitel\Catalogue title
9=Noms des colonnes\Spaltennamen\Column names
10=Numérotation\Nummerierung\Running numbers
12=Choisissez au moins un champ ou une colonne à exporter.\Wählen Sie mindestens ein Feld oder eine Spalte zum Exportieren.\Choose at least one field or column to export.
14="Catalogue : \Katalog: \Catalogue: "
15=Fichier d'exportation\Exportdatei\Export file
16=Booléens en Vrai/Faux\Wahrheitswerte als True/False\Booleans as True/False
17=Séparateur :\Trennzeichen:\Separator:
18=Délimiteur de texte :\Textbegrenzer:\Text delimiter:
19=Tabulation\Tabulator\Tab
20=Espace\Leerzeichen\Space
21=Aucun\Keiner\None
[BOITE_SUP]
1=Confirmation de suppression\Löschen bestätigen\Confirm deletion
[CALENDAR]
1=Calendrier\Kalender\Calendar
[CATAIMP]
1=Importation d'un catalogue\Import eines Katalogs\Import of a catalogue
2=Nom du catalogue importé :\Name des importierten Katalogs:\Name of the imported catalogue:
3=Répertoire de stockage :\Speicherordner:\Storage folder:
[CDROM]
1=Master CD-ROM\Master-CD-ROM\CD-ROM master
2=Catalogues à copier\Zu kopierende Kataloge\Catalogues to copy
3=Destination\Ziel\Destination
4=&Changer\Ä&ndern\&Change
5=Options\Optionen\Options
6=Copier les fichiers son\Tondateien kopieren\Copy the sound files
7=Choisissez au moins un catalogue.\Wählen Sie mindestens einen Katalog.\Choose at least one catalogue.
8=Choisissez le dossier où créer le master.\Wählen Sie den Ordner, in dem der Master angelegt wird.\Choose the folder in which to make the master.
9=La création du master a été interrompue.\Die Erstellung des Masters wurde abgebrochen.\The making of the master was stopped.
11=Les fichiers du kit n'ont pas pu être copiés : la liste KITCDROM/MASTER.LST, le fichier de paramètres ou un fichier de la liste manque ou ne peut pas être lu.\Die Dateien des Kits konnten nicht kopiert werden: die Liste KITCDROM/MASTER.LST, die Einstellungsdatei oder eine Datei der Liste fehlt oder ist nicht lesbar.\The kit files could not be copied: the list KITCDROM/MASTER.LST, the settings file or a file of the list is missing or cannot be read.
12=Le master a été créé.\Der Master wurde erstellt.\The master was made.
13=Le dossier du master ne peut pas être créé : il existe déjà ou le chemin n'est pas valide.\Der Ordner des Masters kann nicht angelegt werden: er existiert bereits oder der Pfad ist ungültig.\The master's folder cannot be made: it exists already or the path is not valid.
14=Nom du master :\Name des Masters:\Master name:
15=Tapez le nom du master.\Geben Sie den Namen des Masters ein.\Type the master's name.
[COMMUN]
5=Supprimer\Löschen\Delete
7=Sélectionner\Auswählen\Select
8=Acquérir\Erfassen\Acquire
9=Annuler\Abbrechen\Cancel
10=Ajouter\Hinzufügen\Add
11=Tout ajouter\Alle hinzufügen\Add all
15=Oui\Ja\Yes
16=Non\Nein\No
3=Modifier\Ändern\Modify
17=Oui/Non\Ja/Nein\Yes/No
18=Monétaire\Währung\Currency
19=Numérique\Zahl\Number
20=Date\Datum\Date
21=Texte\Text\Text
22=Mémo\Memo\Memo
25=contient\enthält\contains
26=ne contient pas\enthält nicht\does not contain
27=comme\wie\like
30=Cette commande n'est pas disponible :\Dieser Befehl ist nicht verfügbar:\This command is not available:
32=@elle fait partie de l'édition complète.\@er gehört zur Vollversion.\@it belongs to the full edition.
33=@ce poste n'a pas le droit de créer des catalogues.\@dieser Arbeitsplatz darf keine Kataloge anlegen.\@this workstation may not create catalogues.
41=Oui\Ja\Yes
42=Non\Nein\No
43=Tous\Alle\All
[CONFIGG]
1=&Défaut\&Zurücksetzen\&Reset
2=&Ajuster\&Anpassen\&Fit
3=Code niveau 2\Code Stufe 2\Level 2 code
4=Code niveau 3\Code Stufe 3\Level 3 code
5=Administrateur\Administrator\Administrator
20=Le catalogue « # » contient un nom ou un code avec un caractère qui ne peut pas être enregistré. Rien n'a été enregistré.\Der Katalog „#“ enthält einen Namen oder Code mit einem Zeichen, das nicht gespeichert werden kann. Nichts wurde gespeichert.\The catalogue “#” holds a name or code with a character that cannot be stored. Nothing was stored.
[CONFIRM]
1=Tapez le nouveau mot de passe une seconde fois pour le confirmer.\Geben Sie das neue Kennwort zur Bestätigung ein zweites Mal ein.\Type the new password a second time to confirm it.
2=Nouveau mot de passe :\Neues Kennwort:\New password:
3=Confirmez le mot de passe :\Kennwort bestätigen:\Confirm the password:
4=Confirmation du mot de passe\Kennwortbestätigung\Password confirmation
[CREACATA]
1=Création d'un catalogue\Katalog anlegen\New catalogue
3=Intitulé\Bezeichnung\Label
4=Type\Typ\Type
5=Taille\Größe\Size
6=Le nom du catalogue ne peut dépasser 30 caractères.\Der Katalogname darf höchstens 30 Zeichen lang sein.\The catalogue name may not exceed 30 characters.
9=Le nom « # » est déjà utilisé ou réservé.@Choisissez un autre nom.\Der Name „#“ ist bereits vergeben oder reserviert.@Bitte wählen Sie einen anderen Namen.\The name “#” is already in use or reserved.@Please choose another name.
10=La liste de valeurs « # » existe déjà.\Die Werteliste „#“ existiert bereits.\The value list “#” already exists.
11=Le nom de la liste ne peut dépasser 44 caractères.\Der Listenname darf höchstens 44 Zeichen lang sein.\The list name may not exceed 44 characters.
13=L'intitulé « # » est déjà utilisé ou réservé.\Die Bezeichnung „#“ ist bereits vergeben oder reserviert.\The label “#” is already in use or reserved.
18=Nom de catalogue incorrect.@Il ne doit être ni vide, ni contenir de ponctuation ou de majuscule accentuée.\Ungültiger Katalogname.@Er darf weder leer sein noch Satzzeichen oder akzentuierte Großbuchstaben enthalten.\Invalid catalogue name.@It must not be empty nor hold punctuation or accented capitals.
19=Nom de liste incorrect.@Il ne doit être ni vide, ni contenir de ponctuation ou de majuscule accentuée.\Ungültiger Listenname.@Er darf weder leer sein noch Satzzeichen oder akzentuierte Großbuchstaben enthalten.\Invalid list name.@It must not be empty nor hold punctuation or accented capitals.
20=Veuillez saisir l'intitulé du champ.\Bitte geben Sie die Bezeichnung des Feldes ein.\Please enter the field label.
27=Déplacer\Verschieben\Move
15=La table ne contient aucun champ texte parmi ses 58 premiers champs : le catalogue ne peut pas être créé.\Die Tabelle hat unter ihren ersten 58 Feldern kein Textfeld: der Katalog kann nicht angelegt werden.\The table has no text field among its first 58 fields: the catalogue cannot be created.
[DEFMOD]
1=Marquée\Markiert\Marked
3=Voulez-vous enregistrer les modifications ?\Möchten Sie die Änderungen speichern?\Do you want to save the changes?
4=Image\Bild\Picture
5=N° de fiche\Karten-Nr.\Card no.
6=Remettre tous les éléments du modèle à leur place par défaut ?\Alle Elemente der Vorlage auf ihre Standardposition zurücksetzen?\Put every item of the model back in its default place?
10=Modèle de la fiche mixte\Vorlage der gemischten Karte\Model of the mixed card
11=Modèle de la fiche prédéfinie\Vorlage der vordefinierten Karte\Model of the predefined card
12=Modèle d'impression\Druckvorlage\Print model
13=Texte du haut de page :\Text der Kopfzeile:\Header text:
14=Texte du bas de page :\Text der Fußzeile:\Footer text:
15=Nom du modèle :\Name der Vorlage:\Name of the model:
20=&Modèle\&Vorlage\&Model
21=&Nom du modèle\&Name der Vorlage\&Name of the model
22=&Lignes\&Zeilen\&Rows
23=&Colonnes\&Spalten\&Columns
24=&Initialiser\&Zurücksetzen\&Reset
30=&Champs\&Felder\&Fields
40=&Sections\&Abschnitte\&Sections
41=&Haut de page\&Kopfzeile\&Header
42=&Libellé\&Text\&Text
43=&Numéro de page\&Seitennummer\&Page number
44=&Bas de page\&Fußzeile\&Footer
50=St&yle\St&il\St&yle
51=&Cadre\&Rahmen\&Frame
52=Traits &verticaux\&Senkrechte Linien\&Vertical lines
53=Traits &horizontaux\&Waagrechte Linien\&Horizontal lines
54=&Titre\&Titel\&Titles
55=Ca&ractères...\Sch&rift...\Fo&nt...
56=&Encadrer champs\Felder &einrahmen\Fram&e fields
60=&Options\&Optionen\&Options
61=&Saut de ligne\&Zeilenumbruch\&Line break
62=&Utiliser imagette\&Miniatur verwenden\&Use the thumbnail
63=&Séparer fiche && image\Karte und Bild &trennen\&Separate card && picture
64=&Conserver ratio\Seitenverhältnis &beibehalten\&Keep the ratio
65=&Nom de l'image\&Bildname\Picture &name
66=&Texte associé\&Zugehöriger Text\&Associated text
70=Zone de texte\Textfeld\Text zone
71=Date\Datum\Date
72=Bitmap\Bitmap\Bitmap
73=Tous les fichiers\Alle Dateien\All files
74=Le modèle n'a pas été enregistré : ce poste n'a pas le droit de modifier les fiches.\Die Vorlage wurde nicht gespeichert: dieser Arbeitsplatz darf keine Karten ändern.\The model was not saved: this workstation may not change cards.
100=Def$Image\Def$Image\Def$Image
101=Def$Marque\Def$Marque\Def$Marque
102=Def$Numero\Def$Numero\Def$Numero
[DEVALCOD]
[DIM]
1=Redimensionner l'image\Bildgröße ändern\Resize the picture
2=Sélectionner une nouvelle taille\Neue Größe wählen\Choose a new size
3=Maintenir le ratio\Seitenverhältnis beibehalten\Keep the ratio
4=de\von\of
5=pour 1\zu 1\to 1
[DOCUMENT]
1=Document\Dokument\Document
2=Date :\Datum:\Date:
3=Informations document\Dokumentinformationen\Document information
4=Aucun programme n'est associé à ce type de document.\Diesem Dokumenttyp ist kein Programm zugeordnet.\No program is associated with this kind of document.
5=Ce document n'a pas pu être ouvert.\Dieses Dokument konnte nicht geöffnet werden.\This document could not be opened.
6=Le document est introuvable :@#\Das Dokument wurde nicht gefunden:@#\The document cannot be found:@#
7=Remplacer ce document ?#\Dieses Dokument ersetzen?#\Replace this document?#
8=Enlever ce document de la fiche ?#\Dieses Dokument aus der Karte entfernen?#\Remove this document from the card?#
10=Le chemin du répertoire de stockage est trop long (255 caractères au plus).\Der Pfad des Ablageordners ist zu lang (höchstens 255 Zeichen).\The storage folder path is too long (255 characters at most).
[EDITERSAI]
1=Saisie du texte\Texteingabe\Text entry
[EXIMCATA]
1=Le disque est plein : l'opération est interrompue.\Der Datenträger ist voll: Der Vorgang wird abgebrochen.\The disk is full: the operation is stopped.
2=L'exportation a été interrompue.\Der Export wurde abgebrochen.\The export was stopped.
3=L'importation a été interrompue.\Der Import wurde abgebrochen.\The import was stopped.
6=Ce répertoire ne contient pas d'exportation (fichier export.mdb).\Dieser Ordner enthält keinen Export (Datei export.mdb).\This folder holds no export (file export.mdb).
7=Exportation d'un catalogue\Export eines Katalogs\Export of a catalogue
8=Importation d'un catalogue\Import eines Katalogs\Import of a catalogue
9=Choisissez le répertoire qui contient l'exportation.\Wählen Sie den Ordner, der den Export enthält.\Choose the folder that holds the export.
10=Nom du catalogue :\Katalogname:\Catalogue name:
11=Description :\Beschreibung:\Description:
18=Voulez-vous exporter aussi les fichiers sonores des fiches ?\Möchten Sie auch die Tondateien der Karten exportieren?\Do you also want to export the cards' sound files?
40=exporté par\exportiert von\exported by
44=Importation d'un catalogue\Import eines Katalogs\Import of a catalogue
50=Répertoire du master CD-ROM\Ordner des CD-ROM-Masters\Folder of the CD-ROM master
60=# fiches protégées ou leurs documents n'ont pas été exportés.\# geschützte Karten oder ihre Dokumente wurden nicht exportiert.\# protected cards or their documents were not exported.
[EXPDISK]
2=Le disque est plein. Libérez de la place ou changez de support, puis cliquez sur OK pour continuer.\Der Datenträger ist voll. Schaffen Sie Platz oder wechseln Sie den Datenträger und klicken Sie dann auf OK, um fortzufahren.\The disk is full. Make room or change the medium, then click OK to go on.
3=Envoi sur un volume\Senden an einen Datenträger\Send to a volume
4=Les documents à copier occupent # octets. Voulez-vous les copier ?\Die zu kopierenden Dokumente belegen # Bytes. Möchten Sie sie kopieren?\The documents to copy take # bytes. Do you want to copy them?
5=Choisissez le lecteur et le répertoire de destination.\Wählen Sie das Ziellaufwerk und den Zielordner.\Choose the drive and folder to copy to.
[FENETRES]
1=&Fenêtres\&Fenster\&Windows
[FICHEPRE]
1=Fiche n° #\Karte Nr. #\Card no. #
[FICHETYP]
1=Impossible d'afficher l'image :@#\Das Bild kann nicht angezeigt werden:@#\The picture cannot be shown:@#
2=@Voulez-vous afficher toutes les fiches ?\@Möchten Sie alle Karten anzeigen?\@Do you want to show all cards?
3=Début de la sélection\Anfang der Auswahl\Start of the set
4=Fin de la sélection\Ende der Auswahl\End of the set
5=(toutes les fiches)\(alle Karten)\(all cards)
6=(fiches marquées)\(markierte Karten)\(marked cards)
7=(fiches recherchées)\(gefundene Karten)\(cards found)
[FICHEMOS]
1=Document Protégé\Geschütztes Dokument\Protected document
2=File Open Failed\Öffnen der Datei fehlgeschlagen\File Open Failed
3=Pas de document\Kein Dokument\No document
[GLOBALS]
