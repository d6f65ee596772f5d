#include "condominio32/comparacao/tcamposcomparaveiscondominio32.h"

#include "condominio32/tconversoescondominio32.h"
#include "condominio32/tcpucondominio32.h"
#include "condominio32/te2promcondominio32.h"
#include "condominio32/tparametroscondominio32.h"

namespace {

using I = TIdParametroCond32;

QString vazio() { return QStringLiteral("(vazio)"); }

QString flexivel(const QByteArray& b)
{
    const QString t = TConversoesCond32::textoFlexivel(b);
    return t.isEmpty() ? vazio() : t;
}

QString categoria(const QByteArray& b)
{
    if (b.isEmpty())
        return vazio();
    const int i = TConversoesCond32::indiceCategoria(quint8(b.at(0)));
    const QStringList& itens = TConversoesCond32::itensCategoria();
    return (i >= 0 && i < itens.size()) ? itens.at(i) : QString::fromLatin1(b.toHex().toUpper());
}

QString flash(const QByteArray& b) { return b.isEmpty() ? vazio() : TConversoesCond32::textoFlash(quint8(b.at(0))); }

// The page shows the password as asterisks; a difference is all it may tell.
QString senha(const QByteArray& b) { return b.isEmpty() ? vazio() : QString(4, QLatin1Char('*')); }

QString portaria(const QByteArray& b)
{
    const int n = TConversoesCond32::numFisicoPortaria(b);
    return n < 0 ? QStringLiteral("nenhum") : QString::number(n);
}

QString noturno(const QByteArray& b)
{
    if (b.isEmpty())
        return vazio();
    return quint8(b.at(0)) == 1 ? QStringLiteral("Ativado") : QStringLiteral("Desativado");
}

TCampoComparavel campo(const char* pagina, const QString& linha, const char* parametro, I id, int p,
                       QString (*mostra)(const QByteArray&))
{
    TCampoComparavel c;
    c.pagina = QString::fromUtf8(pagina);
    c.linha = linha;
    c.parametro = QString::fromUtf8(parametro);
    c.endereco = enderecoCond32(id, p);
    c.largura = campoCond32(id).largura;
    c.mostra = mostra;
    c.forma = TFormatoItem::TForma::ComBastidor;
    c.bastidor = 0;
    c.finalizador = true;
    return c;
}

} // namespace

QList<TCampoComparavel> camposComparaveisCondominio32(const QList<int>& posicoes)
{
    struct TColuna
    {
        const char* pagina;
        const char* parametro;
        I id;
        QString (*mostra)(const QByteArray&);
    };
    static const TColuna colunas[] = {
        {"Configuração de numeração flexível", "Número flexível", I::NumFlexivel, flexivel},
        {"Configuração de categoria", "Categoria", I::ConfigCategoria, categoria},
        {"Configurações do tempo de flash", "Tempo de flash", I::TempFlash, flash},
    };
    QList<TCampoComparavel> campos;
    for (const TColuna& col : colunas)
        for (int p : posicoes) {
            if (TGeometriaCondominio32::registros[TGeometriaCondominio32::Posicao].indice(p) < 0)
                continue;
            campos << campo(col.pagina, QStringLiteral("Ramal %1").arg(p, 3, 10, QLatin1Char('0')), col.parametro,
                            col.id, p, col.mostra);
        }
    const QString sistema = QStringLiteral("Sistema");
    campos << campo("Configurações gerais", sistema, "Senha de sistema", I::SenhaRozavorovir, 0, senha)
           << campo("Configurações gerais", sistema, "Ramal portaria", I::NumPortaria, 0, portaria)
           << campo("Configurações gerais", sistema, "Modo noturno portaria", I::NoturnoPortaria, 0, noturno);
    return campos;
}

QList<TCampoComparavel> camposComparaveisCondominio32Atual()
{
    QList<int> posicoes;
    if (TCpuCondominio32::existe())
        for (const QString& e : TCpuCondominio32::getInstance()->fListaRamaisBast00) {
            const int p = TE2PromCondominio32::retornaNumFisico(e);
            if (p >= 0)
                posicoes << p;
        }
    if (posicoes.isEmpty())
        for (int p = 0; p < 32; ++p)
            posicoes << p;
    return camposComparaveisCondominio32(posicoes);
}
