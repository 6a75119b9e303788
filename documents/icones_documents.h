#pragma once

#include "platform/imaging/picture.h"

// The pictures of the document types shown in place of documents that are
// not pictures: 0 excluded extension, 1 word processing, 2 spreadsheet,
// 3 sound, 4 video, 5 text. Any other index gives icon 0.
platform::imaging::Picture Icone_Document(int icone);
