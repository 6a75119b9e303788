#pragma once

#include <QString>

// The label stored with a new document: "~N" for a document of type N (0 to
// 8); for a picture or a drawing (type -1) from a removable disk or a CD-ROM,
// the medium's volume label ("?" without one, at most 11 characters, a dot
// in ninth place dropped), followed by ";kodak" for a picture of a Photo CD;
// "" for any other drive. An unreadable picture shows the kit's error and
// gives "".
QString Libelle_Document(const QString& chemin, int type);
