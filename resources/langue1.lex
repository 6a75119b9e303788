[ACQUISI]
[ADMIN]
[ALLER_A]
[APROPOS]
[BASE]
20=Il manque des champs dans #.@Voulez-vous les ajouter maintenant ?\In # fehlen Felder.@Sollen sie jetzt hinzugefügt werden?\Some fields are missing in #.@Do you want to add them now?
21=la table des catalogues\der Katalogtabelle\the catalogue table
22=le catalogue « # »\dem Katalog „#“\the catalogue “#”
[BOITEEXP]
[BOITE_SUP]
[CALENDAR]
[CATAIMP]
[CDROM]
[COMMUN]
5=Supprimer\Löschen\Delete
7=Sélectionner\Auswählen\Select
8=Acquérir\Erfassen\Acquire
9=Annuler\Abbrechen\Cancel
10=Ajouter\Hinzufügen\Add
11=Tout ajouter\Alle hinzufügen\Add all
[CONFIGG]
[CONFIRM]
[CREACATA]
[DEFMOD]
[DEVALCOD]
[DIM]
[DOCUMENT]
[EDITERSAI]
[EXIMCATA]
[EXPDISK]
[FENETRES]
[FICHEPRE]
[FICHETYP]
[GLOBALS]
