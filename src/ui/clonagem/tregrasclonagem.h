#pragma once

#include <QString>
#include <optional>

// Naming, caption and placement rules of the cloned rows and boxes, apart from
// the widgets so they can be checked on their own.
class TRegrasClonagem
{
public:
    // Caption numbers of cabinet b are shifted by 176 x b (176 positions per cabinet).
    static constexpr int posicoesPorBastidor = 176;

    // The number of a list entry: the decimal number after its first "-", or the
    // whole entry when it has none ("12" and "34-12" both give 12). Nothing for
    // an entry that holds no number.
    static std::optional<int> numeroDaEntrada(const QString& entrada);

    // One-digit numbering. `indice` is the entry's position among the handled
    // entries: entry 0 numbers the template in place, so later entries first drop
    // the digit (name) or the " n" (caption) that entry 0 appended.
    static QString nomeUmDigito(const QString& nomeAtual, int indice, int numero);
    static QString legendaUmDigito(const QString& legendaAtual, int indice, int numero);

    // Three-digit numbering. A panel template carries its three digits in its name
    // (pnlRamal000 -> pnlRamal005); any other template gets them appended.
    static QString nomeTresDigitos(const QString& nomeModelo, bool painel, int numero);
    // The caption's last three characters become numero + 176 x bastidor, three digits.
    static QString legendaTresDigitos(const QString& legendaAtual, int numero, int bastidor);
    static QString tresDigitos(int numero);
};

// Places the copies in columns: a column fills downward, then the next one to the
// right; the template is the first box of the first column.
class TPosicionadorCopias
{
public:
    static constexpr int espacamentoPadrao = 4;

    // Works out how many boxes fit down and across the container; while the list
    // would not fit, the columns grow longer (the container scrolls).
    TPosicionadorCopias(int modeloTop, int modeloLeft, int modeloLargura, int modeloAltura,
                        int containerLargura, int containerAltura, int qtdeEntradas);

    // Top-left corner of the next copy.
    void proxima(int& top, int& left);

    void setQtdeCompVert(int n) { fQtdeCompVert = n < 1 ? 1 : n; }
    void setEspacamentoH(int e) { fEspacamento_H = e; }
    int qtdeCompVert() const { return fQtdeCompVert; }
    int qtdeCompHoriz() const { return fQtdeCompHoriz; }

private:
    int fModeloTop, fModeloLargura, fModeloAltura;
    int fCompTop, fCompLeft;
    int fQtdeCompHoriz = 1, fQtdeCompVert = 1;
    int fCountHoriz = 1, fCountVert = 1;
    int fEspacamento_H = espacamentoPadrao, fEspacamento_V = espacamentoPadrao;
};
