/*
 * Keeps the condominium-32 image in a TImagem and turns parameter ids into reads, writes and item
 * lists. Each id's address and width come from enderecoCond32 and campoCond32, so getParametro
 * reads exactly a field's width and setParametro writes no more than it. item builds one
 * cabinet-prefixed item, with or without data. The getFormatedAddr functions collect items per
 * extension-list entry or system row, and write lists close with the finalizer.
 */
#include "condominio32/te2promcondominio32.h"

#include "imagem/tformatoitem.h"

namespace {
constexpr int flashPadrao = 2; // 200 ms
constexpr int posicoesDeFabrica = 32;
} // namespace

// The buffer is sized and filled with FF, then zeraMatriz writes the defaults for the current Lite
// flag, which is false at construction.
TE2PromCondominio32::TE2PromCondominio32() : fMatriz(tamanho, char(0xFF)) { zeraMatriz(); }

void TE2PromCondominio32::zeraMatriz()
{
    fMatriz.preenche(char(0xFF));
    setIDproduto(produtoPadrao);
    // The version follows fLite, so setTRIVANO32Lite must be called first to get "001" for the
    // Lite.
    setVersaoBaseDados(fLite ? QStringLiteral("1") : QStringLiteral("2"));
    for (int p = 0; p < posicoesDeFabrica; ++p)
        setTempFlash(p, QByteArray(1, char(flashPadrao)));
    QByteArray senha;
    // Each character of the default password becomes its digit value, one byte per digit.
    for (const char c : QByteArray(senhaPadrao))
        senha.append(char(c - '0'));
    setSenhaRozavorovir(senha);
}

QString TE2PromCondominio32::getVersaoBaseDados() const
{
    QString v;
    for (const char b : getParametro(TIdParametroCond32::VersaoBaseDados))
        v += QString::number(quint8(b));
    return v;
}

bool TE2PromCondominio32::setVersaoBaseDados(const QString& versao)
{
    // The text is padded to three digits before the check, e.g. "2" stores 00 00 02; a non-digit
    // stores nothing and returns false.
    const QString v = versao.rightJustified(3, QLatin1Char('0'));
    QByteArray b;
    for (QChar c : v) {
        if (!c.isDigit() || c.unicode() > 127)
            return false;
        b.append(char(c.digitValue()));
    }
    setParametro(TIdParametroCond32::VersaoBaseDados, 0, b);
    return true;
}

QByteArray TE2PromCondominio32::getParametro(TIdParametroCond32 id, int p) const
{
    return fMatriz.le(enderecoCond32(id, p), campoCond32(id).largura);
}

void TE2PromCondominio32::setParametro(TIdParametroCond32 id, int p, const QByteArray& dado)
{
    // Longer data is cut to the field's width.
    fMatriz.escreve(enderecoCond32(id, p), dado.left(campoCond32(id).largura));
}

void TE2PromCondominio32::setNumPortaria(int numFisico)
{
    QByteArray b;
    // Stores the high byte first and keeps only the low 16 bits, matching the order
    // numFisicoPortaria reads.
    b.append(char((numFisico >> 8) & 0xFF));
    b.append(char(numFisico & 0xFF));
    setNumPortaria(b);
}

QByteArray TE2PromCondominio32::item(TIdParametroCond32 id, int p, int bastidorAtual, bool withData) const
{
    const int endereco = enderecoCond32(id, p);
    const int largura = campoCond32(id).largura;
    // Read items carry no bytes, while write items copy the field's current bytes.
    return TFormatoItem::monta(TFormatoItem::TForma::ComBastidor, bastidorAtual, endereco, largura,
                               withData ? fMatriz.vista(endereco, largura) : QByteArrayView());
}

QByteArray TE2PromCondominio32::finalizador() { return TFormatoItem::finalizador(); }

int TE2PromCondominio32::retornaNumFisico(const QString& entrada)
{
    // With no '-', lastIndexOf gives -1, so the whole entry is parsed, e.g. "5" gives 5. Text that
    // is not a number gives -1.
    const qsizetype i = entrada.lastIndexOf(QLatin1Char('-'));
    bool ok = false;
    const int n = entrada.mid(i + 1).toInt(&ok);
    return ok ? n : -1;
}

void TE2PromCondominio32::getFormatedAddrParametro(TIdParametroCond32 id, int p, QList<QByteArray>& lista,
                                                   int bastidorAtual, bool withData, bool addFinalizador) const
{
    // A position outside the image's records names no item.
    if (!eParametroDePosicao(id) || TGeometriaCondominio32::registros[0].indice(p) >= 0)
        lista << item(id, p, bastidorAtual, withData);
    if (addFinalizador)
        lista << finalizador();
}

void TE2PromCondominio32::getFormatedAddrParametro(TIdParametroCond32 id, QList<QByteArray>& lista,
                                                   const QStringList& endFisicoRamais, int bastidorAtual,
                                                   bool withData, bool addFinalizador) const
{
    for (const QString& entrada : endFisicoRamais) {
        const int p = retornaNumFisico(entrada);
        // Entries without a valid physical number are skipped.
        if (p >= 0)
            getFormatedAddrParametro(id, p, lista, bastidorAtual, withData);
    }
    if (addFinalizador)
        lista << finalizador();
}

void TE2PromCondominio32::getFormatedAddrIDproduto_VersaoBaseDados(QList<QByteArray>& lista, int bastidorAtual) const
{
    lista << item(TIdParametroCond32::IDproduto, 0, bastidorAtual, false)
          << item(TIdParametroCond32::VersaoBaseDados, 0, bastidorAtual, false);
}

void TE2PromCondominio32::getFormatedAddrAll(QList<QByteArray>& lista, const QStringList& endFisicoRamais,
                                             int bastidorAtual, bool withData) const
{
    // Only read lists start with the product and database version.
    if (!withData)
        getFormatedAddrIDproduto_VersaoBaseDados(lista, bastidorAtual);
    for (auto id : {TIdParametroCond32::NumFlexivel, TIdParametroCond32::ConfigCategoria, TIdParametroCond32::TempFlash})
        getFormatedAddrParametro(id, lista, endFisicoRamais, bastidorAtual, withData, false);
    for (auto id : {TIdParametroCond32::SenhaRozavorovir, TIdParametroCond32::NumPortaria,
                    TIdParametroCond32::MusicaEspera, TIdParametroCond32::NoturnoPortaria})
        lista << item(id, 0, bastidorAtual, withData);
    // Only write lists end with the finalizer, and the per-id calls pass false so none appears in
    // the middle of the list.
    if (withData)
        lista << finalizador();
}
