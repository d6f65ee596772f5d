#pragma once

#include "imodelocentral.h"
#include "topcoessimulador.h"

#include <QMap>

// Shared by both condominium centrals: items carry the cabinet in front
// ("cabinet, address high, address low, length [data]"), the 'q' request names
// one cabinet and the 'r' answer gives its versions and board descriptors.
class TModeloCondominioBase : public IModeloCentral
{
public:
    QList<int> bastidores() const override { return fBastidores; }
    QByteArray identificacao() const override;
    QList<QByteArray> numeracao(const QByteArray& pedido) const override;
    std::optional<TItemMemoria> decodificarItem(const QByteArray& item, bool escrita) const override;

protected:
    TModeloCondominioBase(const TOpcoesSimulador& o, const QString& fwPadrao, const QString& hwPadrao,
                          const QByteArray& placasPadrao, quint8 mascara, const QByteArray& produtoPadrao);
    // Factory memory: all FF, then the product, the database version and the
    // programmer password (as digit values) in place.
    QByteArray imagemBase(int tamanho, int enderecoSenhaProgramador) const;

    QByteArray fFw, fHw;
    QList<int> fBastidores;
    quint8 fMascara;
    QMap<int, QByteArray> fPlacas;
    QByteArray fProduto;
    QByteArray fSenha;
};
