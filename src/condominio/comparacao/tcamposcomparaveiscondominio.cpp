/*
 * Describes each editable value of one cabinet's image as a comparable field: where it lives
 * (parameter address, width, cabinet), a key, and a codec that turns its bytes into the text a
 * page shows and typed text back into bytes. The codec factories build each codec once in a
 * function-local static and share it. camposComparaveisCondominio walks a TCabineCondominio's
 * extension and trunk lists, the permission table, the general settings, the attendants and the
 * routes, building every field with campo. campoCondominio gives a single field by parameter name,
 * and the Atual and Texto variants fill the cabinet from the identified central, the first with
 * the registry's lists and the second with every position.
 */
#include "condominio/comparacao/tcamposcomparaveiscondominio.h"

#include "condominio/tarmazembastidores.h"
#include "condominio/tconversoescondominio.h"
#include "condominio/tcpucondominio.h"
#include "condominio/tparametroscondominio.h"

namespace {

using I = TIdParametroCondominio;
namespace C = TConversoesCondominio;

// Empty text passes; callers that need a value check for it themselves.
bool soDigitos(const QString& t, int maximo)
{
    if (t.size() > maximo)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Codecs: what a page shows for the bytes and what a typed text stores. A
// value whose text does not store the same bytes back is one no field shows.

TCodecPtr codecFlexivel()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return C::numFlexivelParaTexto(b); },
        [](const QString& t, const QByteArray&) {
            // Empty text is accepted and stored as the empty flexible number.
            if (!soDigitos(t, 6))
                return TValorCampo::recusa(QStringLiteral("O número flexível tem até 6 dígitos."));
            // Zero is no number a field may hold (the send check refuses it).
            if (!t.isEmpty() && t.toLongLong() == 0)
                return TValorCampo::recusa(QStringLiteral("Não é permitido programar número igual a zero!"));
            return TValorCampo{*C::numFlexivelParaBytes(t), {}};
        },
        [](const QString& t) {
            // Drops leading zeros but keeps one digit: "0042" becomes "42" and "000" becomes "0".
            QString r = t;
            while (r.size() > 1 && r.startsWith(QLatin1Char('0')))
                r.remove(0, 1);
            return r;
        },
        {},
    });
    return c;
}

TCodecPtr codecSenhaRamal()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return C::senhaRamalParaTexto(b); },
        [](const QString& t, const QByteArray&) {
            const auto b = C::senhaRamalParaBytes(t);
            return b ? TValorCampo{*b, {}} : TValorCampo::recusa(QStringLiteral("Senha deve ter 4 dígitos!"));
        },
        {},
        {},
    });
    return c;
}

TCodecPtr codecCategoria()
{
    // Shows only; the first byte is split into its category and its table.
    static const TCodecPtr c = TCodecCampo::soMostra([](const QByteArray& b) {
        if (b.isEmpty())
            return QString();
        const quint8 v = quint8(b.at(0));
        return QStringLiteral("categoria %1, tabela %2").arg(C::categoriaDoByte(v)).arg(C::tabelaDoByte(v));
    });
    return c;
}

const QStringList& itensTronco()
{
    static const QStringList l = {QStringLiteral("Normal"), QStringLiteral("Em comunicação")};
    return l;
}

TCodecPtr codecCategoriaTronco()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) {
            if (b.isEmpty())
                return QString();
            const quint8 v = quint8(b.at(0));
            // Caption index 1 pairs with troncoEmComunicacao and index 0 with troncoNormal; any
            // other byte is shown as unknown.
            return v == C::troncoEmComunicacao ? itensTronco().at(1)
                   : v == C::troncoNormal      ? itensTronco().at(0)
                                               : TCodecCampo::desconhecido(b);
        },
        [](const QString& t, const QByteArray&) {
            const int i = int(itensTronco().indexOf(t));
            if (i < 0)
                return TValorCampo::recusa(QStringLiteral("Categoria de tronco inválida."));
            // Text is matched exactly against the two captions, and its index picks the stored
            // byte.
            return TValorCampo{QByteArray(1, char(i == 1 ? C::troncoEmComunicacao : C::troncoNormal)), {}};
        },
        {},
        itensTronco(),
    });
    return c;
}

// The trunk's ordinal goes with it, so a page stores it itself; the
// comparison shows the state and the ordinal.
TCodecPtr codecBloqTronco()
{
    static const TCodecPtr c = TCodecCampo::soMostra([](const QByteArray& b) {
        // Two 0xFF bytes mean disabled, and a second byte of 0xFF with another first byte means
        // enabled with that ordinal: 03 FF shows "habilitado (3)". Anything else is shown as
        // unknown.
        if (b == QByteArray(2, char(0xFF)))
            return QStringLiteral("desabilitado");
        if (b.size() == 2 && quint8(b.at(1)) == 0xFF)
            return QStringLiteral("habilitado (%1)").arg(quint8(b.at(0)));
        return TCodecCampo::desconhecido(b);
    });
    return c;
}

TCodecPtr codecPermissao()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return C::permissaoParaTexto(b); },
        [](const QString& t, const QByteArray&) {
            const auto b = C::permissaoParaBytes(t);
            return b ? TValorCampo{*b, {}} : TValorCampo::recusa(QStringLiteral("A entrada tem até 6 dígitos."));
        },
        {},
        {},
    });
    return c;
}

// The page masks the password; a difference is all the comparison may tell.
TCodecPtr codecSenhaSistema()
{
    static const TCodecPtr c = TCodecCampo::soMostra([](const QByteArray&) { return QStringLiteral("****"); });
    return c;
}

TCodecPtr codecFlash()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return b.isEmpty() ? QString() : C::flashParaTexto(quint8(b.at(0))); },
        [](const QString& t, const QByteArray&) {
            // One to four digits, which flashParaByte must still accept; empty text is refused
            // here.
            const auto v = soDigitos(t, 4) && !t.isEmpty() ? C::flashParaByte(t.toInt()) : std::nullopt;
            return v ? TValorCampo{QByteArray(1, char(*v)), {}}
                     : TValorCampo::recusa(QStringLiteral("Tempo de flash inválido."));
        },
        [](const QString& t) {
            // Clamps to 100..1000 and pads to four digits: "50" and "" give "0100", and "250"
            // gives "0250".
            const int v = qBound(100, t.isEmpty() ? 100 : t.toInt(), 1000);
            return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0'));
        },
        {},
    });
    return c;
}

// The page shows an attendant by its flexible number (which needs the
// cabinets' lists); the comparison shows the global position.
TCodecPtr codecAtendente()
{
    static const TCodecPtr c = TCodecCampo::soMostra([](const QByteArray& b) {
        const int g = C::atendenteParaPosicao(b);
        // A negative position from the conversion means no attendant is set.
        return g < 0 ? QStringLiteral("nenhum") : QString::number(g);
    });
    return c;
}

const QStringList& itensPanico()
{
    static const QStringList l = {QStringLiteral("Desabilitado"), QStringLiteral("Habilitado")};
    return l;
}

TCodecPtr codecPanico()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) {
            if (b.isEmpty())
                return QString();
            const quint8 v = quint8(b.at(0));
            // Bytes 0 and 1 index the two captions; any higher byte is shown as unknown.
            return v <= 1 ? itensPanico().at(v) : TCodecCampo::desconhecido(b);
        },
        [](const QString& t, const QByteArray&) {
            const int i = int(itensPanico().indexOf(t));
            if (i < 0)
                return TValorCampo::recusa(QStringLiteral("Pânico inválido."));
            return TValorCampo{QByteArray(1, char(i)), {}};
        },
        {},
        itensPanico(),
    });
    return c;
}

TCodecPtr codecRota()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return b.isEmpty() ? QString() : C::rotaParaTexto(quint8(b.at(0))); },
        [](const QString& t, const QByteArray&) {
            const auto v = C::rotaParaByte(t);
            return v ? TValorCampo{QByteArray(1, char(*v)), {}}
                     : TValorCampo::recusa(QStringLiteral("O número da rota tem até 2 dígitos."));
        },
        {},
        {},
    });
    return c;
}

TCodecPtr codecVinculo()
{
    static const TCodecPtr c = TCodecCampo::deFuncoes({
        [](const QByteArray& b) { return C::vinculoParaTexto(b); },
        [](const QString& t, const QByteArray&) {
            if (t.isEmpty())
                return TValorCampo{QByteArray(2, char(0xFF)), {}};
            bool ok = false;
            const int v = t.toInt(&ok);
            // Five digits at most and no more than 65534; signs and spaces fail soDigitos.
            if (!ok || !soDigitos(t, 5) || v > 0xFFFE)
                return TValorCampo::recusa(QStringLiteral("Tronco inválido."));
            return TValorCampo{C::posicaoGlobalParaBytes(v), {}};
        },
        {},
        {},
    });
    return c;
}

TCodecPtr codecBytes()
{
    static const TCodecPtr c =
        TCodecCampo::soMostra([](const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); });
    return c;
}

int fisicoDaEntrada(const QString& entrada)
{
    bool ok = false;
    // Takes the text after the last '-': "123-45" and "45" give 45, while "12-" gives -1.
    const int n = entrada.section(QLatin1Char('-'), -1).toInt(&ok);
    return ok ? n : -1;
}

TCampoComparavel campo(const TCabineCondominio& cab, const char* pagina, const QString& linha,
                       const char* parametro, I id, int indice, TCodecPtr (*codec)())
{
    TCampoComparavel c;
    c.pagina = QString::fromUtf8(pagina);
    c.linha = linha;
    c.parametro = QString::fromUtf8(parametro);
    c.endereco = enderecoCondominio(id, indice);
    c.largura = parametroCondominio(id).largura;
    // The key combines the parameter's name, the entry and the cabinet, so the same entry in two
    // cabinets gets two keys.
    c.chave = TCampo::chavePosicao(parametroCondominio(id).nome, indice, cab.bastidor);
    c.codec = codec();
    c.forma = TFormatoItem::TForma::ComBastidor;
    c.bastidor = cab.bastidor;
    // System-scope values are written to the main cabinet and to every further cabinet listed, not
    // only to the field's own cabinet.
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
        // A number at or beyond one cabinet's positions is taken as global and brought back into
        // this cabinet. With 176 positions, in cabinet 2 the entry "5010-360" gives 8, while "400"
        // gives 224, which is out of range, so -1.
        int n = fisicoDaEntrada(entrada);
        if (n >= TGeometriaCondominio::posicoes)
            n -= TGeometriaCondominio::posicoes * cab.bastidor;
        return (n >= 0 && n < TGeometriaCondominio::posicoes) ? n : -1;
    };
    auto rotulo = [&](const char* tipo, int p) {
        // Labels use the global position, not the position inside the cabinet.
        return prefixo + QStringLiteral("%1 %2").arg(QLatin1String(tipo)).arg(C::posicaoGlobal(cab.bastidor, p));
    };

    struct TColuna
    {
        const char* pagina;
        const char* parametro;
        I id;
        TCodecPtr (*codec)();
    };
    static const TColuna ramais[] = {
        {"Numeração flexível", "Número flexível", I::NumFlexivel, codecFlexivel},
        {"Senha", "Senha", I::NumSenha, codecSenhaRamal},
        {"Categoria", "Categoria", I::ConfigCategoria, codecCategoria},
    };
    // Columns are the outer loop, so the fields come grouped by page. Entries whose position is
    // out of range get no field.
    for (const TColuna& col : ramais)
        for (const QString& e : cab.ramais)
            if (const int p = posicao(e); p >= 0)
                campos << campo(cab, col.pagina, rotulo("Ramal", p), col.parametro, col.id, p, col.codec);
    for (const QString& e : cab.troncos)
        if (const int p = posicao(e); p >= 0)
            campos << campo(cab, "Troncos", rotulo("Tronco", p), "Categoria", I::ConfigCategoria, p, codecCategoriaTronco)
                   << campo(cab, "Troncos", rotulo("Tronco", p), "Habilitado", I::BloqTronco, p, codecBloqTronco);

    for (int i = 0; i < TGeometriaCondominio::qtdePermissoes; ++i)
        campos << campo(cab, "Tabelas de permissão", prefixo + QStringLiteral("Entrada %1").arg(i + 1), "Prefixo",
                        I::TabPermissoes, i, codecPermissao);

    const QString sistema = QStringLiteral("Sistema");
    campos << campo(cab, "Configurações gerais", sistema, "Senha de sistema", I::SenhaRozavorovir, 0, codecSenhaSistema)
           << campo(cab, "Configurações gerais", sistema, "Tempo de flash", I::TempFlash, 0, codecFlash)
           << campo(cab, "Configurações gerais", sistema, "Pânico", I::HabilitaPanico, 0, codecPanico);
    // Eight attendant slots, then the gatehouse at its own index of the same parameter.
    for (int i = 0; i < 8; ++i)
        campos << campo(cab, "Configurações gerais", QStringLiteral("Atendente %1").arg(i + 1), "Ramal",
                        I::RamaisAtendRamalNumPortaria, i, codecAtendente);
    campos << campo(cab, "Configurações gerais", QStringLiteral("Portaria"), "Ramal", I::RamaisAtendRamalNumPortaria,
                    TGeometriaCondominio::indicePortaria, codecAtendente);
    for (int i = 0; i < TGeometriaCondominio::qtdeRotas; ++i) {
        const QString linha = QStringLiteral("Rota %1").arg(i + 1);
        // Each route gives three fields: its number, its linked trunk and its raw element bytes.
        campos << campo(cab, "Interconexão", linha, "Número da rota", I::TabelaNumRotaSaida, i, codecRota)
               << campo(cab, "Interconexão", linha, "Tronco vinculado", I::TabelaVinculoRotaSaida, i, codecVinculo)
               << campo(cab, "Interconexão", linha, "Elementos da rota", I::VinculoElementoRota, i, codecBytes);
    }
    return campos;
}

std::optional<TCampo> campoCondominio(const char* nome, int indice, int bastidor)
{
    struct TDefinicao
    {
        I id;
        const char* pagina;
        const char* parametro;
        TCodecPtr (*codec)();
    };
    static const TDefinicao definicoes[] = {
        {I::NumFlexivel, "Numeração flexível", "Número flexível", codecFlexivel},
        {I::NumSenha, "Senha", "Senha", codecSenhaRamal},
        {I::ConfigCategoria, "Categoria", "Categoria", codecCategoria},
        {I::ConfigCategoria, "Troncos", "Categoria", codecCategoriaTronco},
        {I::BloqTronco, "Troncos", "Habilitado", codecBloqTronco},
        {I::TabPermissoes, "Tabelas de permissão", "Prefixo", codecPermissao},
        {I::SenhaRozavorovir, "Configurações gerais", "Senha de sistema", codecSenhaSistema},
        {I::TempFlash, "Configurações gerais", "Tempo de flash", codecFlash},
        {I::HabilitaPanico, "Configurações gerais", "Pânico", codecPanico},
        {I::RamaisAtendRamalNumPortaria, "Configurações gerais", "Ramal", codecAtendente},
        {I::TabelaNumRotaSaida, "Interconexão", "Número da rota", codecRota},
        {I::TabelaVinculoRotaSaida, "Interconexão", "Tronco vinculado", codecVinculo},
        {I::VinculoElementoRota, "Interconexão", "Elementos da rota", codecBytes},
    };
    // A cabinet outside the central's geometry gets no field.
    if (bastidor < 0 || bastidor >= TGeometriaCondominio::bastidores)
        return std::nullopt;
    TCabineCondominio cab;
    cab.bastidor = bastidor;
    // A trunk's category shares the extension category's byte, with its own captions.
    const bool tronco = qstrcmp(nome, "CategoriaTronco") == 0;
    for (const TDefinicao& d : definicoes)
        if (tronco ? d.codec == codecCategoriaTronco : qstrcmp(parametroCondominio(d.id).nome, nome) == 0) {
            // A negative entry counts as 0 before the parameter checks it.
            const int i = qMax(0, indice);
            if (!indiceValidoCondominio(d.id, i))
                return std::nullopt;
            // The cabinet built here names no further cabinets, so a system-scope field's write
            // list holds only cabinet 0.
            return campo(cab, d.pagina, QStringLiteral("Bastidor %1 / %2").arg(bastidor).arg(i), d.parametro, d.id, i,
                         d.codec);
        }
    return std::nullopt;
}

namespace {

// A cabinet of the identified central, without its positions yet.
TCabineCondominio cabineDaCentral(int bastidor)
{
    TCabineCondominio cab;
    cab.bastidor = bastidor;
    // Every cabinet of the central other than 0 is listed, including the requested cabinet itself
    // when it is not 0.
    for (int b : TCpuCondominio::getInstance()->bastidores())
        if (b != 0)
            cab.outrosBastidores << b;
    return cab;
}

} // namespace

QList<TCampoComparavel> camposComparaveisCondominioAtual(int bastidor)
{
    TCabineCondominio cab = cabineDaCentral(bastidor);
    const TArmazemBastidores& a = TArmazemBastidores::instancia();
    cab.ramais = a.retornaListaRamaisBastidor(bastidor);
    cab.troncos = a.retornaListaTroncosBastidor(bastidor);
    return camposComparaveisCondominio(cab);
}

QList<TCampoComparavel> camposTextoCondominio(int bastidor)
{
    TCabineCondominio cab = cabineDaCentral(bastidor);
    for (int p = 0; p < TGeometriaCondominio::posicoes; ++p) {
        // Extensions are given as "-p", so fisicoDaEntrada reads the position after the dash;
        // trunks are given as the bare number.
        cab.ramais << QStringLiteral("-%1").arg(p);
        cab.troncos << QString::number(p);
    }
    return camposComparaveisCondominio(cab);
}
