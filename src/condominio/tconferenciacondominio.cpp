/*
 * Runs the write checks for one cabinet and returns them as field problems keyed by position and
 * cabinet. Each check reads its fields from a TE2PromCondominio image. The flexible-number and
 * attendant checks also look into the TArmazemBastidores lists of other cabinets. confere joins
 * every check; confereArquivo runs the checks that need no registry.
 */
#include "condominio/tconferenciacondominio.h"

#include "condominio/tarmazembastidores.h"
#include "condominio/tconversoescondominio.h"

namespace TConferenciaCondominio {

namespace {

namespace C = TConversoesCondominio;
using I = TIdParametroCondominio;

const QByteArray semNumero(3, char(0xFF));

bool ramalExiste(const TArmazemBastidores& armazem, int global)
{
    // Splits a global position into cabinet and position: 2*posicoes+7 gives cabinet 2, position
    // 7. A cabinet past the registry's range gets an empty list, so the result is false.
    const int b = global / TGeometriaCondominio::posicoes;
    const int p = global % TGeometriaCondominio::posicoes;
    for (const QString& e : armazem.retornaListaRamaisBastidor(b))
        if (TE2PromCondominio::posicaoDaEntrada(e) == p)
            return true;
    return false;
}

QString chave(const char* nome, int indice, int bastidor) { return TCampo::chavePosicao(nome, indice, bastidor); }

} // namespace

QString msgAtendenteNaoExiste(int n)
{
    const QString resto = QStringLiteral(
        "\rconfigurado em SISTEMA >> GERAL não existe ou a programação da numeração flexível não foi enviada.\r"
        "Configure esse número na programação de numeração flexível e envie a página!");
    // 8 names the doorman; an attendant index n is shown as n+1.
    if (n == 8)
        return QStringLiteral("O número do ramal digitado para o RAMAL PORTARIA.") + resto;
    return QStringLiteral("O número do ramal digitado para o RAMAL ATENDEDOR %1").arg(n + 1) + resto;
}

QList<TProblemaCampo> confereArquivo(const QByteArray& imagem, int bastidor)
{
    TE2PromCondominio e2prom;
    // Builds a throwaway image with every position of the cabinet and an empty registry, so
    // duplicates are found only within the file.
    e2prom.setMatrizProq(imagem);
    TCabine cabine;
    cabine.bastidor = bastidor;
    for (int p = 0; p < TGeometriaCondominio::posicoes; ++p)
        cabine.posicoes << p;
    const TArmazemBastidores nenhum;
    return senhaSistema(e2prom, cabine) + senhas(e2prom, cabine) + flexiveis(e2prom, cabine, nenhum);
}

QList<int> posicoesDoRegistro(const TArmazemBastidores& armazem, int bastidor)
{
    QList<int> l;
    for (const QString& e : armazem.retornaListaRamaisBastidor(bastidor))
        if (const int p = TE2PromCondominio::posicaoDaEntrada(e); p >= 0)
            l << p;
    return l;
}

QList<TProblemaCampo> flexiveis(const TE2PromCondominio& e2prom, const TCabine& cabine, const TArmazemBastidores& armazem)
{
    const QString repetido = cabine.qtdeBastidores > 0 ? msgFlexivelRepetidoBastidores : msgFlexivelRepetido;
    QList<QByteArray> numeros;
    for (int p : cabine.posicoes)
        numeros << e2prom.getNumFlexivel(p);
    QList<TProblemaCampo> problemas;
    for (int i = 0; i < cabine.posicoes.size(); ++i) {
        const QByteArray& num = numeros.at(i);
        // FF FF FF is an unset number and skips both the zero check and the duplicate check.
        if (num == semNumero)
            continue;
        const QString k = chave("NumFlexivel", cabine.posicoes.at(i), cabine.bastidor);
        // A number made only of zeros (00 00 00 reads "0") is reported as zero and is not checked
        // for duplicates.
        if (C::numFlexivelParaTexto(num).toLongLong() == 0) {
            problemas.append({k, msgFlexivelZero});
            continue;
        }
        // The raw bytes read as Latin-1 match the registry form, whose flexible part has one
        // character per byte.
        bool outro = armazem.existeNumNosBastidores(QString::fromLatin1(num), cabine.bastidor);
        // Another page entry at a different position with the same bytes counts. Both positions of
        // a pair are reported, since the loop visits each.
        for (int j = 0; j < numeros.size() && !outro; ++j)
            outro = j != i && cabine.posicoes.at(j) != cabine.posicoes.at(i) && numeros.at(j) == num;
        if (outro)
            problemas.append({k, repetido});
    }
    return problemas;
}

QList<TProblemaCampo> senhas(const TE2PromCondominio& e2prom, const TCabine& cabine)
{
    QList<TProblemaCampo> problemas;
    for (int p : cabine.posicoes) {
        const qsizetype n = C::senhaRamalParaTexto(e2prom.getNumSenha(p)).size();
        // FF FF reads as "" and passes; 12 FF reads as "12" and is reported.
        if (n > 0 && n < 4)
            problemas.append({chave("NumSenha", p, cabine.bastidor), msgSenhaIncompleta});
    }
    return problemas;
}

QList<TProblemaCampo> atendentes(const TE2PromCondominio& e2prom, const TCabine& cabine, const TArmazemBastidores& armazem)
{
    QList<TProblemaCampo> problemas;
    for (int i : TE2PromCondominio::indices(I::RamaisAtendRamalNumPortaria)) {
        const QByteArray b = e2prom.getRamaisAtendRamalNumPortaria(i);
        // The empty forms the console itself stores are not extensions.
        if (b == C::atendenteVazio(i))
            continue;
        const int global = C::atendenteParaPosicao(b);
        if (global < 0 || ramalExiste(armazem, global))
            continue;
        // The doorman's index becomes 8 for the message; the attendants keep their own.
        const int n = i == TGeometriaCondominio::indicePortaria ? 8 : i;
        problemas.append({chave("RamaisAtendRamalNumPortaria", i, cabine.bastidor), msgAtendenteNaoExiste(n)});
    }
    return problemas;
}

QList<TProblemaCampo> senhaSistema(const TE2PromCondominio& e2prom, const TCabine& cabine)
{
    const QByteArray senha = e2prom.getSenhaRozavorovir();
    const QString k = chave("SenhaRozavorovir", 0, cabine.bastidor);
    // Four FF bytes count as blank. Otherwise each byte must decode as a digit 0..9, since one
    // larger byte makes the text empty and so incomplete.
    if (senha == QByteArray(4, char(0xFF)))
        return {{k, msgSenhaBranco}};
    if (C::senhaProgramadorParaTexto(senha).size() != 4)
        return {{k, msgSenhaSistemaIncompleta}};
    return {};
}

QList<TProblemaCampo> confere(const TE2PromCondominio& e2prom, const TCabine& cabine, const TArmazemBastidores& armazem)
{
    // Problems are returned in the order: attendants, system password, extension passwords,
    // flexible numbers.
    return atendentes(e2prom, cabine, armazem) + senhaSistema(e2prom, cabine) + senhas(e2prom, cabine)
           + flexiveis(e2prom, cabine, armazem);
}

} // namespace TConferenciaCondominio
