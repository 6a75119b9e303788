[ORVANTEL]
1=Erreur\Fehler\Error
