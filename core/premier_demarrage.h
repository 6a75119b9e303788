#pragma once

#include <QString>

// A new installation has no catalogue database yet. When the setting Server
// of the program INI is empty or names no file, this makes "Orvantel40.mdb"
// in the program folder and writes its path to Server. The installation's
// demonstration catalogue ("demo/") is copied there and relocated by the
// relocation tool beside the program; without one, the database is made
// empty. An existing file of that name is kept as it is. Returns the
// path of the database the program will open, or "" when none could be made.
QString Preparer_Premier_Demarrage();
