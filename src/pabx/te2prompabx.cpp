/*
 * Mirrors the PABX configuration memory in a TImagem and maps parameter ids and port numbers onto
 * its byte runs. Reads and writes go through leMatriz and escreveNaMatriz, which clip to the
 * image. The parameter accessors first turn a port into a record index with indicePortaPabx and
 * give up on -1. formataItens cuts a run into request items, and getFormatedAddrAll chains those
 * items in ordemListaGeralPabx order, building the read list once per process and the write list
 * once per image generation.
 */
#include "pabx/te2prompabx.h"

#include "imagem/tformatoitem.h"
#include "pabx/tcpupabx.h"

#include <algorithm>


TE2PromPabx::TE2PromPabx() : fMatriz(tamanho) {}

QByteArray TE2PromPabx::leMatriz(int offSet, int comprimento) const { return fMatriz.le(offSet, comprimento); }

bool TE2PromPabx::escreveNaMatriz(int offSet, const QByteArray& dados) { return fMatriz.escreve(offSet, dados); }

void TE2PromPabx::setMatrizProq(const QByteArray& mat) { fMatriz.define(mat); }

QByteArray TE2PromPabx::getIDproduto() const
{
    return leMatriz(getAddrIDproduto(), larguraIDproduto);
}

void TE2PromPabx::setIDproduto(const QByteArray& dado)
{
    // A longer value would run into the database version at 7.
    escreveNaMatriz(getAddrIDproduto(), dado.left(larguraIDproduto));
}

QString TE2PromPabx::getVersaoBaseDados() const
{
    return TCpuPabx::bytesParaTexto(leMatriz(getAddrVersaoBaseDados(), larguraVersaoBaseDados));
}

bool TE2PromPabx::setVersaoBaseDados(const QString& versao)
{
    // "2" becomes "002", which is stored as the byte values 0, 0, 2.
    const QString texto = versao.rightJustified(larguraVersaoBaseDados, QLatin1Char('0'));
    QByteArray digitos;
    digitos.reserve(texto.size());
    for (QChar c : texto) {
        // Every character is checked before anything is written, so a bad character leaves the
        // image untouched.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        digitos.append(char(c.unicode() - '0'));
    }
    escreveNaMatriz(getAddrVersaoBaseDados(), digitos);
    return true;
}

QByteArray TE2PromPabx::getParametro(TIdParametroPabx id, int porta) const
{
    const TParametroPabx& p = parametroPabx(id);
    // A port outside its kind gives -1: extension 32 yields index 12, which is not below 12.
    const int indice = indicePortaPabx(p.registro, porta);
    if (indice < 0)
        return {};
    // The address is the record base plus stride times index plus offset: NumSenha of extension 21
    // is 256 + 512 * 1 + 4 = 772.
    return leMatriz(enderecoPabx(id, indice), p.largura);
}

bool TE2PromPabx::setParametro(TIdParametroPabx id, int porta, const QByteArray& dado)
{
    const TParametroPabx& p = parametroPabx(id);
    const int indice = indicePortaPabx(p.registro, porta);
    if (indice < 0)
        return false;
    // Only the parameter's own bytes: a long value must not spill into the next field.
    return escreveNaMatriz(enderecoPabx(id, indice), dado.left(p.largura)) && dado.size() <= p.largura;
}

void TE2PromPabx::formataItens(int endereco, int largura, QList<QByteArray>& lista, bool withData) const
{
    // A run not wholly inside the image appends nothing.
    if (endereco < 0 || largura <= 0 || endereco + largura > tamanho)
        return;
    // With blocks of 246 bytes, the 1710-byte NumAgendaColetiva at 7432 gives seven items: six of
    // 246 bytes and a last one of 234.
    for (int inicio = 0; inicio < largura; inicio += TFormatoItem::maxBloco) {
        const int n = std::min(TFormatoItem::maxBloco, largura - inicio);
        const int addr = endereco + inicio;
        // A read item carries an empty view, so only the address and the length go out.
        const QByteArray item = TFormatoItem::monta(TFormatoItem::TForma::SemBastidor, 0, addr, n,
                                                    withData ? fMatriz.vista(addr, n) : QByteArrayView());
        lista.append(item);
    }
}

void TE2PromPabx::getFormatedAddrParametro(TIdParametroPabx id, int porta, QList<QByteArray>& lista,
                                           bool withData) const
{
    const TParametroPabx& p = parametroPabx(id);
    const int indice = indicePortaPabx(p.registro, porta);
    if (indice < 0)
        return;
    formataItens(enderecoPabx(id, indice), p.largura, lista, withData);
}

void TE2PromPabx::getFormatedAddrParametro(TIdParametroPabx id, QList<QByteArray>& lista,
                                           bool withData) const
{
    const TParametroPabx& p = parametroPabx(id);
    // A system parameter has one port, and enderecoPabx ignores its index, so it yields a single
    // run.
    for (int indice = 0; indice < qtdePortasPabx(p.registro); ++indice)
        formataItens(enderecoPabx(id, indice), p.largura, lista, withData);
}

void TE2PromPabx::getFormatedAddrAll(QList<QByteArray>& lista, bool withData) const
{
    // The read items depend on the layout alone: made once, shared afterwards.
    static const QList<QByteArray> leitura = [] {
        // Read items carry no bytes, so a temporary empty image gives the same list as any other.
        // The static is initialised once, on the first call.
        QList<QByteArray> l;
        const TE2PromPabx vazia;
        // BloqModoNoturnoAuto appears twice in the order, so its item appears twice in both lists.
        for (TIdParametroPabx id : ordemListaGeralPabx)
            vazia.getFormatedAddrParametro(id, l, false);
        return l;
    }();
    // The write items follow the image alone: made again only after it changed.
    if (withData && (fListaEscrita.isEmpty() || fGeracaoDaListaEscrita != fMatriz.geracao())) {
        fListaEscrita.clear();
        // The write items are at most the read ones: the list grows once.
        fListaEscrita.reserve(leitura.size());
        for (TIdParametroPabx id : ordemListaGeralPabx) {
            // Writing everything leaves the PABX's network settings alone.
            if (parametroPabx(id).lista == TListaGeralPabx::SoLeitura)
                continue;
            getFormatedAddrParametro(id, fListaEscrita, true);
        }
        fGeracaoDaListaEscrita = fMatriz.geracao();
    }
    // The read list serves whenever `withData` is false, whatever the image holds.
    const QList<QByteArray>& itens = withData ? fListaEscrita : leitura;
    if (lista.isEmpty())
        lista = itens; // shared, not copied item by item
    else
        lista += itens;
}
