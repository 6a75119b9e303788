#pragma once

// The search dialogs of the Recherche menu, shown modally: the query builder
// (simple or multi-criteria) and the search by successive targets. Each runs
// its search, keeps it as the last search and refreshes the view itself.

#include <QDialog>

// In for RechercheMultiCriteres: true for the simple search (one condition,
// no AND/OR and parentheses), false for the full multi-criteria search.
extern bool Recherche_Simple;

class RechercheMultiCriteres : public QDialog {
  public:
    explicit RechercheMultiCriteres(QWidget* parent = nullptr);
};

class RechercheCiblesSucessives : public QDialog {
  public:
    explicit RechercheCiblesSucessives(QWidget* parent = nullptr);
};
