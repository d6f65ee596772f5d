#include "condominio/tconferenciacondominio.h"

#include "condominio/tarmazembastidores.h"
#include "condominio/tconversoescondominio.h"

#include <QSet>

namespace TConferenciaCondominio {

namespace {

const QString continuacaoAtendente = QStringLiteral(
    "\rconfigurado em SISTEMA >> GERAL não existe ou a programação da numeração flexível não foi enviada.\r"
    "Configure esse número na programação de numeração flexível e envie a página!");

bool ramalExiste(const TArmazemBastidores& armazem, int global)
{
    const int b = global / TGeometriaCondominio::posicoes;
    const int p = global % TGeometriaCondominio::posicoes;
    for (const QString& e : armazem.retornaListaRamaisBastidor(b))
        if (TE2PromCondominio::posicaoDaEntrada(e) == p)
            return true;
    return false;
}

} // namespace

QString confereGravacao(const TE2PromCondominio& e2prom, int bastidor, const TArmazemBastidores& armazem,
                        int qtdeBastidores)
{
    const QString repetido = qtdeBastidores > 0 ? QStringLiteral("Número flexível já existe!\rNesse bastidor ou em outro.")
                                                : QStringLiteral("Número flexível já existe!");
    QSet<QByteArray> vistos;
    for (const QString& e : armazem.retornaListaRamaisBastidor(bastidor)) {
        const int p = TE2PromCondominio::posicaoDaEntrada(e);
        const QByteArray num = e2prom.getNumFlexivel(p);
        if (num == QByteArray(3, char(0xFF)))
            continue;
        const QString onde = QStringLiteral("\rBastidor %1, posição %2.").arg(bastidor).arg(p);
        if (TConversoesCondominio::numFlexivelParaTexto(num).toInt() == 0)
            return QStringLiteral("Não é permitido programar número igual a zero!") + onde;
        if (vistos.contains(num) || armazem.existeNumNosBastidores(QString::fromLatin1(num), bastidor))
            return repetido + onde;
        vistos.insert(num);
    }
    for (int i : TE2PromCondominio::indices(TIdParametroCondominio::RamaisAtendRamalNumPortaria)) {
        const QByteArray b = e2prom.getRamaisAtendRamalNumPortaria(i);
        // The empty forms the console itself stores are not extensions.
        if (b == TConversoesCondominio::atendenteVazio(i))
            continue;
        const int global = TConversoesCondominio::atendenteParaPosicao(b);
        if (global < 0 || ramalExiste(armazem, global))
            continue;
        const QString campo = i == TGeometriaCondominio::indicePortaria
                                  ? QStringLiteral("O número do ramal digitado para o RAMAL PORTARIA.")
                                  : QStringLiteral("O número do ramal digitado para o RAMAL ATENDEDOR %1").arg(i + 1);
        return campo + continuacaoAtendente;
    }
    const QByteArray senha = e2prom.getSenhaRozavorovir();
    if (senha == QByteArray(4, char(0xFF)))
        return QStringLiteral("Não é possível enviar programação com senha em branco!");
    if (TConversoesCondominio::senhaProgramadorParaTexto(senha).size() != 4)
        return QStringLiteral("Senha do sistema incompleta, essa senha tem que ser de 4 dígitos!");
    return {};
}

} // namespace TConferenciaCondominio
