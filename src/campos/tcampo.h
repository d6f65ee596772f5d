#pragma once

#include "campos/tcodeccampo.h"
#include "imagem/tformatoitem.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One field of a central's memory, described once: where it lives, how the
// pages caption it, how its value reads and is typed. The editors bind their
// controls to fields, the comparison lists them, the checks name them by key.
struct TCampo
{
    // Stable name built from the parameter table: "ConfigCategoria[25]",
    // "NumFlexivel[b2:105]", "SenhaRozavorovir".
    QString chave;
    QString pagina;    // caption of the page that edits it
    QString linha;     // "Ramal 21", "Tronco 2", "Sistema", "Bastidor 2 / Ramal 105"
    QString parametro; // caption of the value on that page
    int endereco = 0;  // first byte in the image
    int largura = 0;   // bytes
    TCodecPtr codec;
    // Items that carry the field: built from the image's bytes at
    // [endereco, endereco + largura), in blocks of TFormatoItem::maxBloco.
    TFormatoItem::TForma forma = TFormatoItem::TForma::SemBastidor;
    int bastidor = 0;
    // Cabinets a write of the field goes to (empty: `bastidor` only); read-backs
    // ask `bastidor`.
    QList<int> bastidoresEscrita;
    // The model's write lists end with the finalizer item ('x' 00 01).
    bool finalizador = false;
    // False for fields the central never receives (kept only in files).
    bool transferido = true;

    QByteArray de(const QByteArray& imagem) const { return imagem.mid(endereco, largura); }
    // The field's bytes as the page shows them (unknown values by their bytes).
    QString mostra(const QByteArray& bytes) const;
    // "página | linha | parâmetro"
    QString onde() const;

    // Key helpers: "Nome[p]", "Nome[bN:p]", "Nome".
    static QString chavePosicao(const char* nome, int posicao, int bastidor = -1);
    // The position a key "Nome[p]" or "Nome[bN:p]" names, or -1.
    static int posicaoDaChave(const QString& chave);
};

// Problems found on an image (checks, imports), by field key.
struct TProblemaCampo
{
    QString chave;
    QString mensagem;
};
