/*
 * A QPointer reads null again once its widget is destroyed.
 */
#include "designer/controle_courant.h"

QPointer<QWidget> Controle_Courant;
