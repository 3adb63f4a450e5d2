// Lib_ClsCons3, the program-wide lookup engine: its public properties in the suite's
// order. The start-up fills the connection text and the definitions file's path and
// use; a caller sets Checks, UsaCantidades and CampoDevuelto before a search and reads
// ValorDevuelto, Valores and Cantidades after it. The search itself, ConsultaSearch,
// opens the lookup windows and is defined beside them (lookup/consulta_search.cpp).
// The start-up (session/) holds the program-wide object (session/lib_clscons3.cpp) and
// fills its properties without linking the windows: only programs that link lookup/
// call the search.
#pragma once
#include <QList>
#include <QString>
#include <memory>
#include "base/variant.h"

// A collection of the suite. A null pointer is Nothing (released); a search hands
// collections over by pointer, so the caller and the window see the same one.
using Coleccion = std::shared_ptr<QList<base::Variant>>;
inline Coleccion NuevaColeccion() { return std::make_shared<QList<base::Variant>>(); }

class Lib_ClsCons3 {
  public:
    Coleccion CmpsDevueltos = NuevaColeccion();  // not used by the search (it uses its argument)
    Coleccion Valores = NuevaColeccion();        // after a grid search: the values returned
    Coleccion Cantidades;                        // after a grid search: the quantities returned
    bool Checks = false;                         // the next grid search shows check boxes
    base::Variant ValorDevuelto;                 // after a search: the value returned
    QString gConnString;                         // handed to the grid window
    QString gRutaMascaraConsultas;               // full path of consultas.qvx
    bool gUsarMascarasConsultas = false;         // table lookups consult the definitions file
    bool UsaCantidades = false;                  // the grid window's quantity keys are active
    QString CampoDevuelto;                       // column whose value is returned; cleared by a search

    // The search: SQL is a table or view name or a complete query (it contains
    // "SELECT"); CmpsDevueltos the grid's returned columns (emptied and released);
    // Clave the first search box's text; CampoBusqueda the search column (filled when
    // empty); Where a condition used when the definition gives none; SentenciaOpcional
    // the query of a table without definition; TreeView the tree window instead of
    // the grid. Never raises.
    void ConsultaSearch(const QString& SQL, Coleccion& CmpsDevueltos, const QString& Clave, QString& CampoBusqueda,
                        QString& Where, const QString& SentenciaOpcional = QString(), bool TreeView = false);
};

Lib_ClsCons3& ClsCons3();
