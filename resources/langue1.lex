[COMMUN]
9=Annuler\Abbrechen\Cancel
