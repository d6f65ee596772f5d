#include "condominio/comparacao/tcamposcomparaveiscondominio.h"

#include "condominio/tarmazembastidores.h"
#include "condominio/tconversoescondominio.h"
#include "condominio/tcpucondominio.h"
#include "condominio/tparametroscondominio.h"

namespace {

using I = TIdParametroCondominio;
namespace C = TConversoesCondominio;

QString ouVazio(const QString& s) { return s.isEmpty() ? QStringLiteral("(vazio)") : s; }

QString flexivel(const QByteArray& b) { return ouVazio(C::numFlexivelParaTexto(b)); }
QString senhaRamal(const QByteArray& b) { return ouVazio(C::senhaRamalParaTexto(b)); }
QString categoria(const QByteArray& b)
{
    if (b.isEmpty())
        return ouVazio({});
    const quint8 v = quint8(b.at(0));
    return QStringLiteral("categoria %1, tabela %2").arg(C::categoriaDoByte(v)).arg(C::tabelaDoByte(v));
}
QString permissao(const QByteArray& b) { return ouVazio(C::permissaoParaTexto(b)); }
// The page masks the password; a difference is all it may tell.
QString senhaSistema(const QByteArray& b) { return b.isEmpty() ? ouVazio({}) : QStringLiteral("****"); }
QString flash(const QByteArray& b) { return b.isEmpty() ? ouVazio({}) : C::flashParaTexto(quint8(b.at(0))); }
QString atendente(const QByteArray& b)
{
    const int g = C::atendenteParaPosicao(b);
    return g < 0 ? QStringLiteral("nenhum") : QString::number(g);
}
QString rota(const QByteArray& b) { return b.isEmpty() ? ouVazio({}) : ouVazio(C::rotaParaTexto(quint8(b.at(0)))); }
QString vinculo(const QByteArray& b) { return ouVazio(C::vinculoParaTexto(b)); }
QString bytes(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

int fisicoDaEntrada(const QString& entrada)
{
    bool ok = false;
    const int n = entrada.section(QLatin1Char('-'), -1).toInt(&ok);
    return ok ? n : -1;
}

TCampoComparavel campo(const TCabineCondominio& cab, const char* pagina, const QString& linha,
                       const char* parametro, I id, int indice, QString (*mostra)(const QByteArray&))
{
    TCampoComparavel c;
    c.pagina = QString::fromUtf8(pagina);
    c.linha = linha;
    c.parametro = QString::fromUtf8(parametro);
    c.endereco = enderecoCondominio(id, indice);
    c.largura = parametroCondominio(id).largura;
    c.chave = TCampo::chavePosicao(parametroCondominio(id).nome, indice, cab.bastidor);
    c.codec = TCodecCampo::soMostra(mostra);
    c.forma = TFormatoItem::TForma::ComBastidor;
    c.bastidor = cab.bastidor;
    if (parametroCondominio(id).escopo == TEscopoCondominio::Sistema)
        c.bastidoresEscrita = QList<int>{0} + cab.outrosBastidores;
    return c;
}

} // namespace

QList<TCampoComparavel> camposComparaveisCondominio(const TCabineCondominio& cab)
{
    QList<TCampoComparavel> campos;
    const QString prefixo = QStringLiteral("Bastidor %1 / ").arg(cab.bastidor);
    // A list entry's physical number, global (cabinet × 176 + position) or
    // within the cabinet; the position inside the cabinet, or -1.
    auto posicao = [&](const QString& entrada) {
        int n = fisicoDaEntrada(entrada);
        if (n >= TGeometriaCondominio::posicoes)
            n -= TGeometriaCondominio::posicoes * cab.bastidor;
        return (n >= 0 && n < TGeometriaCondominio::posicoes) ? n : -1;
    };
    auto rotulo = [&](const char* tipo, int p) {
        return prefixo + QStringLiteral("%1 %2").arg(QLatin1String(tipo)).arg(C::posicaoGlobal(cab.bastidor, p));
    };

    struct TColuna
    {
        const char* pagina;
        const char* parametro;
        I id;
        QString (*mostra)(const QByteArray&);
    };
    static const TColuna ramais[] = {
        {"Numeração flexível", "Número flexível", I::NumFlexivel, flexivel},
        {"Senha", "Senha", I::NumSenha, senhaRamal},
        {"Categoria", "Categoria", I::ConfigCategoria, categoria},
    };
    for (const TColuna& col : ramais)
        for (const QString& e : cab.ramais)
            if (const int p = posicao(e); p >= 0)
                campos << campo(cab, col.pagina, rotulo("Ramal", p), col.parametro, col.id, p, col.mostra);
    for (const QString& e : cab.troncos)
        if (const int p = posicao(e); p >= 0)
            campos << campo(cab, "Troncos", rotulo("Tronco", p), "Categoria", I::ConfigCategoria, p, categoria);

    for (int i = 0; i < TGeometriaCondominio::qtdePermissoes; ++i)
        campos << campo(cab, "Tabelas de permissão", prefixo + QStringLiteral("Entrada %1").arg(i + 1), "Prefixo",
                        I::TabPermissoes, i, permissao);

    const QString sistema = QStringLiteral("Sistema");
    campos << campo(cab, "Configurações gerais", sistema, "Senha de sistema", I::SenhaRozavorovir, 0, senhaSistema)
           << campo(cab, "Configurações gerais", sistema, "Tempo de flash", I::TempFlash, 0, flash);
    for (int i = 0; i < 8; ++i)
        campos << campo(cab, "Configurações gerais", QStringLiteral("Atendente %1").arg(i + 1), "Ramal",
                        I::RamaisAtendRamalNumPortaria, i, atendente);
    campos << campo(cab, "Configurações gerais", QStringLiteral("Portaria"), "Ramal", I::RamaisAtendRamalNumPortaria,
                    TGeometriaCondominio::indicePortaria, atendente);
    for (int i = 0; i < TGeometriaCondominio::qtdeRotas; ++i) {
        const QString linha = QStringLiteral("Rota %1").arg(i + 1);
        campos << campo(cab, "Interconexão", linha, "Número da rota", I::TabelaNumRotaSaida, i, rota)
               << campo(cab, "Interconexão", linha, "Tronco vinculado", I::TabelaVinculoRotaSaida, i, vinculo)
               << campo(cab, "Interconexão", linha, "Elementos da rota", I::VinculoElementoRota, i, bytes);
    }
    return campos;
}

QList<TCampoComparavel> camposComparaveisCondominioAtual(int bastidor)
{
    TCabineCondominio cab;
    cab.bastidor = bastidor;
    const TArmazemBastidores& a = TArmazemBastidores::instancia();
    cab.ramais = a.retornaListaRamaisBastidor(bastidor);
    cab.troncos = a.retornaListaTroncosBastidor(bastidor);
    for (int b : TCpuCondominio::getInstance()->bastidores())
        if (b != 0)
            cab.outrosBastidores << b;
    return camposComparaveisCondominio(cab);
}
