#pragma once

// How the acquisition under way takes its documents: 0 an existing file,
// 1 the clipboard, 2 the scanner, 5 a card without document. Set by the
// command that starts an acquisition; read by the storing of its pictures.
extern int Mode_Acquisition;
