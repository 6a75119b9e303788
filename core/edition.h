#pragma once

// Which of the two programs built from this source is running. The entry of
// each program sets it before anything else; the edition constants follow
// from it.
enum class Edition {
    Principale,   // the main program
    Visionneuse,  // the read-only viewer edition
};

void Choisir_Edition(Edition edition);
Edition Edition_Courante();
