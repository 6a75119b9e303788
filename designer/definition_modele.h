#pragma once

// The layout designer of the card models, shown modally.

#include <QDialog>

#include "designer/entree_designer.h"

class DefinitionModele : public QDialog {
  public:
    explicit DefinitionModele(QWidget* parent = nullptr);
};
