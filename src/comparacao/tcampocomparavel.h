#pragma once

#include "imagem/tformatoitem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// One field a model's pages edit, described as data so that two images of the
// model can be compared and the differences sent without knowing the model.
struct TCampoComparavel
{
    QString pagina;    // caption of the page that edits it
    QString linha;     // "Ramal 21", "Tronco 2", "Sistema", "Bastidor 2 / Ramal 105"
    QString parametro; // caption of the value on that page
    int endereco = 0;  // first byte in the image
    int largura = 0;   // bytes
    // The field's bytes as the page shows them.
    std::function<QString(const QByteArray& bytes)> mostra;
    // Items that carry the field: built from the image's bytes at
    // [endereco, endereco + largura), in blocks of TFormatoItem::maxBloco.
    TFormatoItem::TForma forma = TFormatoItem::TForma::SemBastidor;
    int bastidor = 0;
    // Cabinets a write of the field goes to (empty: `bastidor` only); read-backs
    // ask `bastidor`.
    QList<int> bastidoresEscrita;
    // The model's write lists end with the finalizer item ('x' 00 01).
    bool finalizador = false;
};
